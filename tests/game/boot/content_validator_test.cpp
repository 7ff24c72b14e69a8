#include "game/boot/content_validator.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/util/log.hpp"
#include "tests/engine/process_state_guard.hpp"
#include "tests/game/game_process_state.hpp"
#include "tests/game/level/level_content.hpp"

namespace game {
namespace {

class ContentValidatorTest : public ::testing::Test {
protected:
    ContentValidatorTest() { engine::Log::setStderr(false); }

    ContentValidator validator() const {
        return ContentValidator(content.root(), content.types, content.prefabs);
    }
    static int linesWith(const std::vector<std::string>& lines, const std::string& fragment) {
        int n = 0;
        for (const auto& l : lines)
            n += l.find(fragment) != std::string::npos ? 1 : 0;
        return n;
    }

    engine::test::ProcessStateGuard processState_{&test::resetProcessState};
    test::LevelContent content;
};

TEST_F(ContentValidatorTest, GoodContentPassesAndEveryTableMeetsItsChecks) {
    content.writeLevel(1);
    content.writeLevel(2);
    content.writeTable("levels.json", R"([{"times": [30, 45, 60]}])");
    std::vector<std::string> seen;
    ContentValidator v = validator();
    v.addTableCheck("levels.json", [&](const nlohmann::json& table, const auto& file, auto&) {
        seen.push_back(file.filename().string() + ":" + std::to_string(table.size()));
    });
    const ContentValidator::Report report = v.run();
    EXPECT_TRUE(report.ok()) << report.errors.front();
    EXPECT_EQ(report.maps, 2);
    EXPECT_EQ(report.tables, 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"levels.json:1"}));
}

TEST_F(ContentValidatorTest, EveryProblemOfEveryFileIsReported) {
    content.writeLevel(1, [](auto& map) {
        test::LevelContent::object(map, 3)["type"] = "Trapdoor";
        test::LevelContent::object(map, 1)["type"] = "";
        test::LevelContent::object(map, 2)["properties"].push_back(
            {{"name", "KillOnTouch.targetLayers"}, {"type", "string"}, {"value", R"(["Ghosts"])"}});
    });
    // Level 3 without level 2: never reached by the build list.
    content.writeLevel(3);
    content.writeTable("skins.json", R"({"skins": [1, 2,]})");
    content.writeTable("levels.json", R"([{"times": []}])");
    ContentValidator v = validator();
    v.addTableCheck("levels.json", [](const nlohmann::json&, const auto& file, auto& errors) {
        errors.push_back(file.string() + ": level 1: 'times' is empty");
    });
    v.addTableCheck("spin_items.json", [](const auto&, const auto&, auto& errors) {
        errors.push_back("a check of a table that is not there must not run");
    });
    const ContentValidator::Report report = v.run();
    EXPECT_FALSE(report.ok());
    struct Expected {
        const char* fragment;
        int lines;
    };
    const Expected expected[] = {
        {"level_01.tmj: layer 'Objects' (id 2), object 3: unknown class 'Trapdoor'", 1},
        {"level_01.tmj: no object of class 'Player'", 1},
        {"level_01.tmj: layer 'Objects' (id 2), object 2, property 'KillOnTouch.targetLayers': "
         "KillOnTouch.targetLayers: element 0: no layer is named \"Ghosts\"",
         1},
        {"level_03.tmj: level 3 is never played: level_02.tmj is missing", 1},
        {"skins.json:1:", 1},
        {"levels.json: level 1: 'times' is empty", 1},
        {"must not run", 0},
    };
    for (const Expected& e : expected)
        EXPECT_EQ(linesWith(report.errors, e.fragment), e.lines) << e.fragment;
    EXPECT_EQ(report.errors.size(), 6u) << ::testing::PrintToString(report.errors);
}

TEST_F(ContentValidatorTest, ReplaysMustReadAndNameAShippedLevel) {
    content.writeLevel(1);
    struct Case {
        const char* file;
        const char* text;
        const char* error;  // empty: no error
    };
    const Case cases[] = {
        {"level_01.input", "0.5 down right\n1.0 tap jump\n", ""},
        {"level_01.input", "soon down right\n", "level_01.input:1:"},
        {"level_02.input", "0.5 down right\n", "there is no level 2 to replay"},
        {"first.input", "0.5 down right\n", "a replay is named level_NN.input"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(content.root() / "replays");
        std::filesystem::create_directories(content.root() / "replays");
        services::test::TempDir::write(content.root() / "replays" / c.file, c.text);
        const std::vector<std::string> errors = ContentValidator::checkReplays(content.root());
        if (*c.error == 0) {
            EXPECT_TRUE(errors.empty()) << c.file << ": " << ::testing::PrintToString(errors);
        } else {
            ASSERT_EQ(errors.size(), 1u) << c.file << ": " << ::testing::PrintToString(errors);
            EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        }
    }
}

}  // namespace
}  // namespace game
