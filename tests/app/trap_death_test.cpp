// A death by each trap family in a shipped level, played the way the game starts a level: the
// script (tools/make_levels.py writes it with the level) waits by the trap until it kills, and
// the figure must come back at the checkpoint before it, pay one life and still win the level.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "engine/util/json_reader.hpp"
#include "tests/app/run_game.hpp"

namespace app {
namespace {

namespace fs = std::filesystem;

const fs::path kDeaths = fs::path(INK_SOURCE_DIR) / "tests" / "app" / "deaths";

struct Death {
    std::string script, trap;
    int level = 0;
    double at = 0, diesBy = 0, checkpoint = 0, backAt = 0;
    // Lives stored after the win: three, one paid, and any the route picks up.
    int lives = 2;
};

void PrintTo(const Death& d, std::ostream* os) {
    *os << d.script;
}

std::vector<Death> deaths() {
    std::vector<Death> rows;
    for (const nlohmann::json& j : engine::json::parseFile(kDeaths / "deaths.json"))
        rows.push_back({j.at("script"), j.at("trap"), j.at("level"), j.at("at"), j.at("diesBy"),
                        j.at("checkpoint"), j.at("backAt"), j.value("lives", 2)});
    return rows;
}

class TrapDeathTest : public ::testing::TestWithParam<Death> {};

TEST_P(TrapDeathTest, DiesComesBackAndWins) {
    const Death& d = GetParam();
    const fs::path data = fs::temp_directory_path() /
                          ("inkstride-death-" + std::to_string(getpid()) + "-" + d.script);
    fs::remove_all(data);
    const std::string dataDir = "--data-dir '" + data.string() + "'";
    const test::RunResult run = test::runGame(
        dataDir + " --headless --seed 1 --set Live=3 --scene 'Level " + std::to_string(d.level) +
        "' --input '" + (kDeaths / d.script).string() + "' --seconds 70 --until-scene Main" +
        " --probe-at " + std::to_string(d.diesBy) + " --probe-at " + std::to_string(d.backAt));
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const test::RunResult printed = test::runGame(dataDir + " --print-settings");
    fs::remove_all(data);
    ASSERT_EQ(printed.exitCode, 0) << printed.out;
    const nlohmann::json settings = nlohmann::json::parse(printed.out);

    std::map<double, nlohmann::json> figure;
    const std::regex probe(R"(probe at (\d+\.\d+) s: (\{.*\}))");
    for (std::sregex_iterator it(run.out.begin(), run.out.end(), probe), end; it != end; ++it)
        figure[std::stod((*it)[1])] = nlohmann::json::parse((*it)[2].str())["figure"];
    ASSERT_EQ(figure.size(), 2u) << run.out;
    const nlohmann::json& dead = figure.begin()->second;
    const nlohmann::json& back = figure.rbegin()->second;

    EXPECT_TRUE(dead.value("dead", false)) << "by " << d.diesBy << " s: " << dead.dump();
    // A figure waiting on a slope slides a little, and a log knocks it down.
    EXPECT_NEAR(dead.value("x", 0.0), d.at, 2.5) << "killed where it waited";
    EXPECT_FALSE(back.value("dead", true)) << back.dump();
    EXPECT_NEAR(back.value("x", 0.0), d.checkpoint, 0.3) << "back at the checkpoint";
    EXPECT_EQ(settings.value("CurrentScene", -1), d.level) << settings.dump();
    EXPECT_TRUE(settings.contains("levelTime" + std::to_string(d.level))) << settings.dump();
    EXPECT_EQ(settings.value("Live", -1), d.lives) << "one life paid: " << settings.dump();
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, TrapDeathTest, ::testing::ValuesIn(deaths()),
                         [](const auto& row) {
                             std::string name =
                                 row.param.script.substr(0, row.param.script.find('.'));
                             return name;
                         });

}  // namespace
}  // namespace app
