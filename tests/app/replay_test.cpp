// Every shipped replay must still finish its level: a map change that breaks one fails here.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "game/level/stickman_manager.hpp"
#include "tests/app/level_rows.hpp"
#include "tests/app/run_game.hpp"
#include "tests/app/shipped_replays.hpp"

namespace app {
namespace {

namespace fs = std::filesystem;

using test::runGame;
using test::RunResult;
using test::shippedReplays;

// The parameter is a replay's file name, which also decides the level to start.
class ShippedReplayTest : public testing::TestWithParam<std::string> {};

TEST_P(ShippedReplayTest, WinsItsLevelWithAllStars) {
    const std::string file = GetParam();
    const int level = test::replayLevel(file);
    const fs::path replay = fs::path(INK_SOURCE_CONTENT_DIR) / "replays" / file;
    const fs::path data =
        fs::temp_directory_path() / ("inkstride-replay-" + std::to_string(getpid()) + "-" + file);
    // Saved progress or a best time from an earlier run would otherwise be read as this run's
    // result.
    fs::remove_all(data);
    const std::string dataDir = "--data-dir '" + data.string() + "'";
    // The balance starts at 0, so that the coins checked at the end are exactly what this run
    // earned.
    const RunResult run = runGame(dataDir + " --headless --seed 7 --set Coin=0 --scene 'Level " +
                                  std::to_string(level) + "' --input '" + replay.string() +
                                  "' --seconds 60 --until-scene Main");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    // A second process on the same data directory prints what the first one stored, so this judges
    // the saved state and not just the log. The directory can be removed only after this.
    const RunResult printed = runGame(dataDir + " --print-settings");
    ASSERT_EQ(printed.exitCode, 0) << printed.out;
    const nlohmann::json settings = nlohmann::json::parse(printed.out);
    fs::remove_all(data);

    // Won: the progress moved on and a best time was stored, fast enough for every star.
    EXPECT_NE(run.out.find("scene loaded: Main"), std::string::npos) << run.out;
    // The default of -1 turns a missing key into a failed comparison instead of an exception.
    EXPECT_EQ(settings.value("CurrentScene", -1), level) << printed.out;
    const std::string timeKey = "levelTime" + std::to_string(level);
    // ASSERT, because the lookup below uses operator[] on a const object, which must not be asked
    // for a key it lacks.
    ASSERT_TRUE(settings.contains(timeKey)) << printed.out;
    const float time = settings[timeKey].get<float>();
    EXPECT_GT(time, 1.0f);
    EXPECT_EQ(game::StickmanManager::CountStars(test::levelRow(level), time), 3)
        << "best time " << time;
    EXPECT_TRUE(settings.contains("Live")) << printed.out;

    // The balance took the star reward and every coin the run picked.
    std::smatch result;
    // The group catches the number before "coins": a line "level 1 result: ..., 12 coins" gives
    // 12.
    const std::regex line("level " + std::to_string(level) + R"( result: .*, (\d+) coins)");
    ASSERT_TRUE(std::regex_search(run.out, result, line)) << run.out;
    const int picked = std::stoi(result[1]);
    EXPECT_EQ(settings.value("Coin", -1),
              game::StickmanManager::StarReward(test::levelRow(level), 3) + picked)
        << printed.out;
}

// Test names may not contain a dot, so the name is cut at the first one: "level_01.input" becomes
// "level_01".
INSTANTIATE_TEST_SUITE_P(Content, ShippedReplayTest, testing::ValuesIn(shippedReplays()),
                         [](const auto& row) { return row.param.substr(0, row.param.find('.')); });

// A best time put in with --set is a time like any other: a slower win must leave it.
TEST(ReplayTest, AStoredBestTimeIsReplacedOnlyByAFasterWin) {
    const fs::path replay = fs::path(INK_SOURCE_CONTENT_DIR) / "replays" / "level_01.input";
    const fs::path data =
        fs::temp_directory_path() / ("inkstride-best-time-" + std::to_string(getpid()));
    const std::string dataDir = "--data-dir '" + data.string() + "'";
    // Plays the same win from an empty data directory with the given best time put in, and returns
    // the best time stored afterwards, or -1 if there is none.
    auto bestAfterAWin = [&](const std::string& stored) {
        fs::remove_all(data);
        const RunResult run =
            runGame(dataDir + " --headless --seed 7 --scene 'Level 1' --set " +
                    "levelTime1=" + stored + " --input '" + replay.string() + "' --seconds 30");
        EXPECT_EQ(run.exitCode, 0) << run.out;
        const nlohmann::json settings =
            nlohmann::json::parse(runGame(dataDir + " --print-settings").out);
        fs::remove_all(data);
        return settings.value("levelTime1", -1.0);
    };
    // 1000 s is far slower than this run of at most 30 s, so the win replaces it and the result is
    // the run's own time.
    const double won = bestAfterAWin("1000");
    // The cases below rest on this range: a stored 5 has to be faster than the win and a stored 20
    // slower.
    ASSERT_GT(won, 5.0);
    ASSERT_LT(won, 20.0);
    EXPECT_DOUBLE_EQ(bestAfterAWin("5"), 5.0) << "a whole number of seconds is a time too";
    EXPECT_DOUBLE_EQ(bestAfterAWin("5.5"), 5.5);
    // Seed and input are the same in each call, so the win takes the same time again and can be
    // compared without a tolerance of its own.
    EXPECT_DOUBLE_EQ(bestAfterAWin("20"), won);
}

}  // namespace
}  // namespace app
