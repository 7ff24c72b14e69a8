/*
 * Checks the validation of the game's content tables from two sides: the shipped tables must give
 * no errors, and a copy with one fault put in must give the message for that fault. Each case
 * rebuilds a scratch folder from the shipped files, damages one file by editing its parsed JSON or
 * by writing raw text, runs the check on the folder and searches the joined report for the
 * expected part.
 */
#include "game/data/content_tables_check.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/util/json_reader.hpp"
#include "game/data/assets_manager.hpp"
#include "tests/engine/process_state_guard.hpp"
#include "tests/game/game_process_state.hpp"

namespace game {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Ends each entry with a line break, so a searched text cannot match across two errors.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines)
        all += l + "\n";
    return all;
}

TEST(ContentTablesCheckTest, TheShippedTablesPass) {
    const auto errors = AssetsManager::validateTables(INK_SOURCE_CONTENT_DIR);
    EXPECT_TRUE(errors.empty()) << Joined(errors);
}

// The shipped tables copied to a scratch folder with one fault put in.
class BrokenTablesTest : public ::testing::Test {
public:
    void SetUp() override {
        fs::create_directories(root_ / "tables");
        fs::create_directories(root_ / "skeletons");
        // Stays empty, so no level map ships in the scratch folder unless a case writes one.
        fs::create_directories(root_ / "levels");
        const fs::path shipped = INK_SOURCE_CONTENT_DIR;
        // copy_file fails when the target already exists, so SetUp can only run again after
        // TearDown has removed the folder.
        fs::copy_file(shipped / "skeletons/stickman.json", root_ / "skeletons/stickman.json");
        for (const char* table : {"skins", "spin_items", "spin_milestones", "levels"})
            fs::copy_file(shipped / "tables" / (std::string(table) + ".json"),
                          root_ / "tables" / (std::string(table) + ".json"));
    }
    void TearDown() override {
        std::error_code ec;
        // The overload with an error code does not throw, so a failed removal does not fail the
        // test by itself.
        fs::remove_all(root_, ec);
    }

    // Public: the cases' lambdas get the fixture by reference.
    void Edit(const std::string& table, const std::function<void(json&)>& change) const {
        // The change works on parsed JSON, so the table has to be readable at this point; text
        // that is not JSON goes through Write.
        const fs::path path = root_ / "tables" / (table + ".json");
        json rows = engine::json::parseFile(path);
        change(rows);
        // The temporary stream closes at the end of this statement, so the whole file is on disk
        // before Check reads it.
        std::ofstream(path) << rows.dump(1);
    }
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(root_ / name) << text;
    }
    std::vector<std::string> Check() const {
        return ContentTablesCheck(root_, AssetsManager::DefaultSkeletonDataAssets()).Run();
    }

    engine::test::ProcessStateGuard processState_{&test::resetProcessState};
    // The process id keeps test programs that run at the same time out of each other's folders.
    fs::path root_ =
        fs::temp_directory_path() / ("inkstride-broken-tables-" + std::to_string(::getpid()));
};

TEST_F(BrokenTablesTest, EachFaultIsReportedWithItsFileAndRow) {
    // The untouched copy has to pass first; otherwise an error found below might not come from the
    // fault put in.
    ASSERT_TRUE(Check().empty()) << Joined(Check());
    struct Case {
        const char* name;
        std::function<void(BrokenTablesTest&)> breakIt;
        const char* error;  // part of one reported line
    };
    const auto edit = [](const char* table, std::function<void(json&)> change) {
        // Copies the table name and the change into the returned function, which runs long after
        // this call has ended.
        return [=](BrokenTablesTest& t) { t.Edit(table, change); };
    };
    // The JSON index counts from 0 and the messages from 1: giving r[6] the id 4 is reported as
    // row 7, and the first holder of that id, r[4], as row 5.
    const Case cases[] = {
        {"repeated skin", edit("skins", [](json& r) { r[6]["id"] = 4; }),
         "skins.json: row 7 (id 4): a second active skin with this id (the first is row 5)"},
        {"body out of range", edit("skins", [](json& r) { r[3]["bone"] = 2; }),
         "skins.json: row 4 (id 3): bone 2 is not one of the bodies 1 to 1"},
        {"starting skin off", edit("skins", [](json& r) { r[0]["active"] = false; }),
         "no active skin with the id 0"},
        {"misspelt field", edit("skins", [](json& r) { r[1]["actve"] = true; }),
         "skins.json: row 2 (id 1): unknown field \"actve\""},
        {"text for a number", edit("skins", [](json& r) { r[2]["bone"] = "1"; }),
         "row 3 (id 2): the field \"bone\" must be a whole number, not \"1\""},
        {"missing field", edit("skins", [](json& r) { r[5].erase("active"); }),
         "row 6 (id 5): the field \"active\" is missing"},
        {"unknown animation", edit("skins", [](json& r) { r[8]["anims"] = {"dance"}; }),
         "row 9 (id 8): the skeleton of body 1 has no animation \"dance\""},
        {"skin id of 2^31 - 1", edit("skins", [](json& r) { r[6]["id"] = 2147483647; }),
         "skins.json: row 7 (id 2147483647): ids go up to 1023: the id is also the icon's index"},
        {"skin the skeleton lacks", edit("skins", [](json& r) { r[32]["active"] = true; }),
         "(id 32): the skeleton of body 1 has no skin \"32\""},
        {"rescue skin without a level", edit("skins", [](json& r) { r[2]["level"] = 0; }),
         "row 3 (id 2): a rescue skin (type 2) needs the level"},
        {"too few rewards",
         edit("levels",
              [](json& r) {
                  // Leaves two rewards against the row's three star times.
                  r[1]["rewards"] = {10, 20};
              }),
         "levels.json: row 2 (level 2): 3 star times but only 2 rewards"},
        {"repeated level", edit("levels", [](json& r) { r[4]["level"] = 1; }),
         "levels.json: row 5 (level 1): a second row for this level (the first is row 1)"},
        {"shipped map without a row",
         [](BrokenTablesTest& t) { t.Write("levels/level_42.tmj", "{}"); },
         "levels.json: no row for level 42, which ships as levels/level_42.tmj"},
        {"a slot short", edit("spin_items", [](json& r) { r.erase(r.size() - 1); }),
         "spin_items.json: 7 rows, but the wheel has 8 slots"},
        {"skin as the first slot", edit("spin_items", [](json& r) { r[0]["type"] = 3; }),
         "spin_items.json: row 1 (id 0): the first slot cannot be a skin"},
        {"no milestones", edit("spin_milestones", [](json& r) { r = json::array(); }),
         "spin_milestones.json: there must be at least one milestone"},
        {"unpaired rewards", edit("spin_milestones", [](json& r) { r[1]["rewardValues"] = {3}; }),
         "spin_milestones.json: row 2 (id 7): 2 reward types but 1 reward values"},
        {"milestones out of order", edit("spin_milestones", [](json& r) { r[2]["id"] = 5; }),
         "row 3 (id 5): spin counts must rise"},
        {"not JSON", [](BrokenTablesTest& t) { t.Write("tables/levels.json", "[{\"level\": 1,"); },
         "tables/levels.json:1:"},
        {"a field nested 200000 deep",
         [](BrokenTablesTest& t) {
             // The outer array and the row object are levels 1 and 2, so 254 more brackets reach
             // level 256. The text before them is 20 characters long, which puts the 255th
             // bracket, the first one too deep, at column 275.
             t.Write("tables/skins.json", "[{\"id\": 0, \"anims\": " + std::string(200000, '[') +
                                              std::string(200000, ']') + "}]");
         },
         "tables/skins.json:1:275: nested deeper than 256 levels"},
        {"a field nested 250 deep",
         edit("skins",
              [](json& r) {
                  // With the two outer levels this makes 252, within the limit of 256, so the file
                  // parses and the field check has to report the value, in shortened form.
                  r[2]["bone"] = engine::json::parseText(
                      std::string(250, '[') + std::string(250, ']'), "deep");
              }),
         "row 3 (id 2): the field \"bone\" must be a whole number, not [[[[...]]]]"},
        {"not an array", [](BrokenTablesTest& t) { t.Write("tables/skins.json", "{}"); },
         "skins.json: the table must be one JSON array of rows"},
    };
    for (const Case& c : cases) {
        // Undoes the previous case; for the first one it removes the folder that the framework's
        // own SetUp made.
        TearDown();
        SetUp();
        c.breakIt(*this);
        const std::string all = Joined(Check());
        // Looks only for the expected part, since one fault may lead to further errors; the full
        // report is printed on failure.
        EXPECT_NE(all.find(c.error), std::string::npos) << c.name << ":\n" << all;
    }
}

}  // namespace
}  // namespace game
