// The shipped game must go on after a full-screen ad: a watched skip or revive, or the
// interstitial shown on a restart.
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
constexpr const char* kRestart = "1240 510";  // the pause screen's Restart
constexpr const char* kSkip = "1240 640";     // the pause screen's orange Skip
constexpr const char* kRevive = "960 630";    // the revive offer's Revive
constexpr const char* kAdClose = "1830 90";   // the ad cover's close button

constexpr const char* kRewardedShown = "HandleRewardedAdOpening";
constexpr const char* kInterstitialShown = "HandleOnAdOpened_InterstitialAd";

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

std::string Tap(double t, const char* place) {
    return At(t, std::string("tap ") + place);
}

// Pauses at `t` and taps Skip; the ad opens at once. With `close`, the viewer closes it once its
// 2 s countdown is over, before it would close by itself.
std::string SkipAt(double t, bool close = true) {
    return At(t, "tap pause") + Tap(t + 0.3, kSkip) + (close ? Tap(t + 2.6, kAdClose) : "");
}

// A shipped replay of a level, started `t` seconds into the run.
std::string ReplayFrom(double t, const char* file) {
    std::ifstream in(fs::path(INK_SOURCE_CONTENT_DIR) / "replays" / file);
    std::string out;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        double at = 0.0;
        std::string rest;
        if (line.empty() || line[0] == '#' || !(fields >> at) || !std::getline(fields, rest))
            continue;
        out += At(t + at, rest.substr(rest.find_first_not_of(' ')));
    }
    return out;
}

struct Case {
    const char* name;
    int level;
    const char* remote;  // DATA/remote_config.json, or none
    const char* flags;
    std::string script;
    const char* adShown;  // the log line of the ad that must have opened
    bool won;             // progress and a best time are stored
    // Not checked for the revive rows: until a revived figure lives again it dies at once, and
    // that death's revive offer can pause the game before it leaves the level.
    std::optional<bool> reachesMain;
    // Seconds played between the revive ad going and the pause for the skip.
    std::optional<double> playedAfterRevive = std::nullopt;
};

class FullScreenAdTest : public testing::Test {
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

TEST_F(FullScreenAdTest, AfterTheAdTheShippedGameGoesOn) {
    // The revive ad is closed at 9.2 s; the next rewarded ad has loaded 0.2 s later.
    const std::string revive =
        std::string(kDieInTheFirstHole) + Tap(7.0, kRevive) + Tap(9.2, kAdClose);
    // Level 3 counts as past the first levels, so its restart shows an interstitial, which
    // closes by itself at 6 s; the level loaded under it is then played through.
    const std::string restart =
        At(3.0, "tap pause") + Tap(3.5, kRestart) + ReplayFrom(7.0, "level_03.input");
    const Case cases[] = {
        {"skip from the pause screen", 1, nullptr, "", SkipAt(3.0), kRewardedShown, true, true},
        {"skip, ad closed before its end", 1, nullptr, "--ads-close-early", SkipAt(3.0, false),
         kRewardedShown, false, false},
        {"revive, skip 0.5 s after the ad", 1, kLivesFromLevel1, "--set Live=0",
         revive + SkipAt(9.7), kRewardedShown, true, std::nullopt, 0.5},
        {"revive, skip 1 s after the ad", 1, kLivesFromLevel1, "--set Live=0",
         revive + SkipAt(10.2), kRewardedShown, true, std::nullopt, 1.0},
        {"restart from the pause screen, then win", 3, nullptr, "--set CurrentScene=2", restart,
         kInterstitialShown, true, true},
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
        const std::string scene = "Level " + std::to_string(c.level);
        const RunResult run = runGame(dataDir + " --headless --seed 7 --scene '" + scene +
                                      "' --seconds 40 --ads-deterministic --ads-seconds 2"
                                      " --ads-latency 0.2 --input '" +
                                      script.string() + "' " + c.flags);
        ASSERT_EQ(run.exitCode, 0) << run.out;
        std::ifstream logFile(data / "inkstride.log");
        const std::string log{std::istreambuf_iterator<char>(logFile), {}};
        ASSERT_NE(log.find(c.adShown), std::string::npos) << "no ad showed\n" << log;
        if (c.reachesMain) {
            EXPECT_EQ(log.find("scene loaded: Main") != std::string::npos, *c.reachesMain) << log;
        }

        const RunResult printed = runGame(dataDir + " --print-settings");
        ASSERT_EQ(printed.exitCode, 0) << printed.out;
        const nlohmann::json settings = nlohmann::json::parse(printed.out);
        const int before = c.level - 1;
        EXPECT_EQ(settings.value("CurrentScene", 0), c.won ? c.level : before) << printed.out;
        const std::string timeKey = "levelTime" + std::to_string(c.level);
        EXPECT_EQ(settings.contains(timeKey), c.won) << printed.out;
        if (c.playedAfterRevive && settings.contains(timeKey))
            revived.emplace_back(*c.playedAfterRevive, settings[timeKey].get<double>());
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
