// A watched ad that skips a level or buys a revive must leave the shipped game running.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/app/run_game.hpp"

namespace app {
namespace {

namespace fs = std::filesystem;

using test::runGame;
using test::RunResult;

// Places on the 1920x1080 screen (game/level/level_hud.cpp, game/services/ad_overlay_view.cpp).
constexpr const char* kSkip = "1240 640";    // the pause screen's orange Skip
constexpr const char* kRevive = "960 630";   // the revive offer's Revive
constexpr const char* kAdClose = "1830 90";  // the ad cover's close button

// Every tunable the remote file maps, at its built-in value, except that Level 1 counts lives.
constexpr const char* kLivesFromLevel1 = R"({"COIN_ITEM": 50, "SHOW_X2_LEVEL": 8,
    "RATE_REWARD": 0, "SHOW_DAILY_REWARD_LEVEL": 9, "SHOW_RATE_LEVEL_UNIT": 6,
    "SHOW_SPIN_LEVELS": "10|19", "UNLIMIT_LIVE_LEVEL": 0, "MIN_LEVEL_NOT_SHOWINTERTITIAL": 1,
    "TIME_SHOWREWARD_NOT_SHOWINTERTITIAL": 20, "TIME_SHOWINTERTITIAL_NOT_SHOWINTERTITIAL": 25})";

// Runs right from the start and jumps the first step only, so the first hole takes the figure;
// the revive offer is open from about 6.4 s.
constexpr const char* kDieInTheFirstHole = "0.5 down right\n2.26 tap jump\n";

std::string At(double t, const std::string& what) {
    std::ostringstream s;
    s << t << " " << what << "\n";
    return s.str();
}

// Pauses at `t` and taps Skip; the ad opens at once. With `close`, the viewer closes it once its
// 2 s countdown is over, before it would close by itself.
std::string SkipAt(double t, bool close = true) {
    return At(t, "tap pause") + At(t + 0.3, std::string("tap ") + kSkip) +
           (close ? At(t + 2.6, std::string("tap ") + kAdClose) : "");
}

struct Case {
    const char* name;
    const char* remote;  // DATA/remote_config.json, or none
    const char* flags;
    std::string script;
    bool won;  // the skip paid: progress and a best time are stored
    // Not checked for the revive rows: until a revived figure lives again it dies at once, and
    // that death's revive offer can pause the game before it leaves the level.
    std::optional<bool> reachesMain;
    // Seconds played between the revive ad going and the pause for the skip.
    std::optional<double> playedAfterRevive = std::nullopt;
};

class RewardedAdTest : public testing::Test {
protected:
    void TearDown() override {
        for (const fs::path& d : dirs_)
            fs::remove_all(d);
    }
    fs::path NewDataDir(const std::string& row) {
        const fs::path d =
            fs::temp_directory_path() / ("inkstride-ads-" + std::to_string(getpid()) + "-" + row);
        fs::remove_all(d);
        fs::create_directories(d);
        dirs_.push_back(d);
        return d;
    }
    std::vector<fs::path> dirs_;
};

TEST_F(RewardedAdTest, AWatchedAdSkipsOrRevivesAndTheGameGoesOn) {
    // The revive ad is closed at 9.2 s; the next rewarded ad has loaded 0.2 s later.
    const std::string revive = std::string(kDieInTheFirstHole) +
                               At(7.0, std::string("tap ") + kRevive) +
                               At(9.2, std::string("tap ") + kAdClose);
    const Case cases[] = {
        {"skip from the pause screen", nullptr, "", SkipAt(3.0), true, true},
        {"skip, ad closed before its end", nullptr, "--ads-close-early", SkipAt(3.0, false), false,
         false},
        {"revive, skip 0.5 s after the ad", kLivesFromLevel1, "--set Live=0", revive + SkipAt(9.7),
         true, std::nullopt, 0.5},
        {"revive, skip 1 s after the ad", kLivesFromLevel1, "--set Live=0", revive + SkipAt(10.2),
         true, std::nullopt, 1.0},
    };
    // (seconds played after the revive, the timer stored by the skip)
    std::vector<std::pair<double, double>> revived;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path data = NewDataDir(std::to_string(&c - cases));
        if (c.remote)
            std::ofstream(data / "remote_config.json") << c.remote;
        const fs::path script = data / "play.input";
        std::ofstream(script) << c.script;
        const std::string dataDir = "--data-dir '" + data.string() + "'";
        const RunResult run = runGame(dataDir +
                                      " --headless --seed 7 --scene 'Level 1' --seconds 40"
                                      " --ads-deterministic --ads-seconds 2 --ads-latency 0.2"
                                      " --input '" +
                                      script.string() + "' " + c.flags);
        ASSERT_EQ(run.exitCode, 0) << run.out;
        std::ifstream logFile(data / "inkstride.log");
        const std::string log{std::istreambuf_iterator<char>(logFile), {}};
        ASSERT_NE(log.find("HandleRewardedAdOpening"), std::string::npos) << "no ad showed\n"
                                                                          << log;
        if (c.reachesMain) {
            EXPECT_EQ(log.find("scene loaded: Main") != std::string::npos, *c.reachesMain) << log;
        }

        const RunResult printed = runGame(dataDir + " --print-settings");
        ASSERT_EQ(printed.exitCode, 0) << printed.out;
        const nlohmann::json settings = nlohmann::json::parse(printed.out);
        EXPECT_EQ(settings.value("CurrentScene", 0), c.won ? 1 : 0) << printed.out;
        EXPECT_EQ(settings.contains("levelTime1"), c.won) << printed.out;
        if (c.playedAfterRevive && settings.contains("levelTime1"))
            revived.emplace_back(*c.playedAfterRevive, settings["levelTime1"].get<double>());
    }
    // The timer stops for the revive offer and again at the pause, so runs that differ only in
    // how long they play after the ad differ by as much on the timer: it ran from the first of
    // those moments on.
    ASSERT_EQ(revived.size(), 2u);
    EXPECT_NEAR(revived[1].second - revived[0].second, revived[1].first - revived[0].first, 0.05)
        << "timer " << revived[0].second << " then " << revived[1].second;
}

}  // namespace
}  // namespace app
