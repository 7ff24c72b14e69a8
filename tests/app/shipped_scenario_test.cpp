// The shipped levels played as a player plays them: started the way the game starts them, driven
// by an input script, and judged by the stored settings, the log and the probed level state.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "game/level/stickman_manager.hpp"
#include "tests/app/level_rows.hpp"
#include "tests/app/run_game.hpp"

namespace app {
namespace {

namespace fs = std::filesystem;

using test::runGame;
using test::RunResult;

// Where buttons sit, in logical pixels (y down): the pause screen's, the revive offer's and the
// ad cover's close button.
constexpr const char* kRestartButton = "1240 510";
constexpr const char* kSkipButton = "1240 640";
constexpr const char* kReviveButton = "960 630";
constexpr const char* kAdCloseButton = "1830 90";
constexpr const char* kHubPlayButton = "960 910";
constexpr const char* kHomeButton = "1240 380";

// A shipped replay delayed by `offset` seconds after `prefix`: the run it makes is the shipped
// one, begun later.
std::string replayAfter(const std::string& prefix, double offset,
                        const char* file = "level_01.input") {
    std::ifstream in(fs::path(INK_SOURCE_CONTENT_DIR) / "replays" / file);
    std::ostringstream out;
    out << prefix;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        double t = 0;
        if (line.empty() || line[0] == '#' || !(words >> t))
            continue;
        std::string rest;
        std::getline(words, rest);
        out << (t + offset) << rest << "\n";
    }
    return out.str();
}

// Runs right from 0.5 s, clears the step and falls into the first pit (dead by about 5 s).
constexpr const char* kIntoThePit = "0.50 down right\n2.26 tap jump\n5.50 up right\n";

// Every remote tunable, with a reward for rating.
constexpr const char* kRateReward =
    R"({"COIN_ITEM": 50, "SHOW_X2_LEVEL": 8, "RATE_REWARD": 500, "SHOW_DAILY_REWARD_LEVEL": 9,
        "SHOW_RATE_LEVEL_UNIT": 6, "SHOW_SPIN_LEVELS": "10|19", "UNLIMIT_LIVE_LEVEL": 3,
        "MIN_LEVEL_NOT_SHOWINTERTITIAL": 3, "TIME_SHOWREWARD_NOT_SHOWINTERTITIAL": 30,
        "TIME_SHOWINTERTITIAL_NOT_SHOWINTERTITIAL": 30})";
// Where the rating prompt's buttons sit.
constexpr const char* kRateNowButton = "960 670";
constexpr const char* kRateLaterButton = "960 820";
constexpr const char* kRateThirdStar = "960 480";

// Every remote tunable up to the lives rule, with the rule starting at level 1.
constexpr const char* kLivesRuleOn =
    R"({"COIN_ITEM": 50, "SHOW_X2_LEVEL": 8, "RATE_REWARD": 0, "SHOW_DAILY_REWARD_LEVEL": 9,
        "SHOW_RATE_LEVEL_UNIT": 6, "SHOW_SPIN_LEVELS": "10|19", "UNLIMIT_LIVE_LEVEL": 0})";

struct Outcome {
    RunResult run;
    // Screenshots of this run and of the same run played with the other script, when asked.
    std::string shot, otherShot;
    nlohmann::json settings;
    // DATA/notifications.json as the run left it (null without one).
    nlohmann::json notifications;
    std::map<double, nlohmann::json> probes;

    bool logged(const std::string& text) const { return run.out.find(text) != std::string::npos; }
    int timesLogged(const std::string& text) const {
        int n = 0;
        for (auto at = run.out.find(text); at != std::string::npos; at = run.out.find(text, at + 1))
            ++n;
        return n;
    }
    const nlohmann::json& at(double t) const {
        static const nlohmann::json none;
        auto it = probes.find(t);
        return it == probes.end() ? none : it->second;
    }
    double timer(double t) const { return at(t)["session"].value("timer", -1.0); }
    bool paused(double t) const { return at(t)["session"].value("paused", false); }
};

struct Scenario {
    const char* name;
    int level = 1;
    std::string script;
    std::vector<std::string> extra = {};  // flags, e.g. --set
    bool livesRule = false;
    // DATA/remote_config.json for the run, when not the lives rule's.
    std::string remoteConfig = {};
    double seconds = 40;
    std::vector<double> probes = {};
    std::function<void(const Outcome&)> check;
    // A screenshot at this many seconds, of this run and of one played with `otherScript`.
    double shotAt = -1;
    std::string otherScript = {};
};

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void PrintTo(const Scenario& s, std::ostream* os) {
    *os << s.name;
}

void expectWonWithAllStars(const Outcome& o, int level = 1) {
    const std::string key = "levelTime" + std::to_string(level);
    EXPECT_EQ(o.settings.value("CurrentScene", -1), level) << o.settings.dump();
    ASSERT_TRUE(o.settings.contains(key)) << o.settings.dump();
    EXPECT_EQ(
        game::StickmanManager::CountStars(test::levelRow(level), o.settings[key].get<float>()), 3)
        << o.settings.dump();
    EXPECT_TRUE(o.logged("scene loaded: Main")) << o.run.out;
}

// Pauses at `t`, taps Skip, and closes the 2 s ad once its countdown is over.
std::string skipAt(double t) {
    std::ostringstream s;
    s << t << " tap pause\n"
      << t + 0.3 << " tap " << kSkipButton << "\n"
      << t + 2.6 << " tap " << kAdCloseButton << "\n";
    return s.str();
}

// Level 11: runs right, jumps into the ad-paid life hung over the way and stops beyond it, then
// goes Home once any ad is over.
const std::string kIntoTheAdLife = std::string(
                                       "0.50 down right\n2.79 tap jump\n3.20 up right\n"
                                       "10.0 tap pause\n10.5 tap ") +
                                   kHomeButton + "\n";

// Quick, predictable ads: they fill at once, count down 2 s, and pay unless closed early.
const std::vector<std::string> kQuickAds = {"--ads-deterministic", "--ads-seconds 2",
                                            "--ads-latency 0.2"};

std::vector<std::string> with(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const Scenario kScenarios[] = {
    {.name = "DieOnceThenFinish",
     .script = replayAfter(kIntoThePit, 7.5),
     .probes = {5.2, 7.5},
     .check =
         [](const Outcome& o) {
             EXPECT_TRUE(o.at(5.2)["figure"].value("dead", false)) << o.at(5.2).dump();
             const nlohmann::json& back = o.at(7.5)["figure"];
             EXPECT_FALSE(back.value("dead", true)) << back.dump();
             EXPECT_NEAR(back.value("x", 0.0), 4.5, 0.2) << "respawned at the start";
             expectWonWithAllStars(o);
         }},
    {.name = "WithTheLivesRuleOneDeathCostsOneLife",
     .script = replayAfter(kIntoThePit, 7.5),
     .extra = {"--set Live=3"},
     .livesRule = true,
     .probes = {4.0, 7.5},
     .check =
         [](const Outcome& o) {
             EXPECT_EQ(o.at(4.0)["session"].value("lives", -1), 3);
             EXPECT_EQ(o.at(7.5)["session"].value("lives", -1), 2);
             expectWonWithAllStars(o);
             EXPECT_EQ(o.settings.value("Live", -1), 2);
         }},
    {.name = "SkipByAdGoesToMain",
     .script = std::string("1.0 tap pause\n2.0 tap ") + kSkipButton + "\n",
     .probes = {1.5},
     .check =
         [](const Outcome& o) {
             EXPECT_TRUE(o.paused(1.5));
             EXPECT_TRUE(o.logged("HandleRewardedAdOpening")) << o.run.out;
             EXPECT_TRUE(o.logged("scene loaded: Main")) << o.run.out;
             EXPECT_EQ(o.settings.value("CurrentScene", -1), 1) << o.settings.dump();
         }},
    {.name = "ASkipAdClosedEarlyPaysNothing",
     .script = skipAt(3.0),
     .extra = with(kQuickAds, {"--ads-close-early"}),
     .seconds = 10,
     .check =
         [](const Outcome& o) {
             EXPECT_TRUE(o.logged("HandleRewardedAdOpening")) << o.run.out;
             EXPECT_FALSE(o.logged("scene loaded: Main")) << o.run.out;
             EXPECT_FALSE(o.settings.contains("CurrentScene")) << o.settings.dump();
             EXPECT_FALSE(o.settings.contains("levelTime1")) << o.settings.dump();
         }},
    // The revive ad is closed at 9.2 s; the figure is back at the start and the replay runs.
    {.name = "ReviveByAdContinuesTheRun",
     .script = replayAfter(std::string(kIntoThePit) + "7.0 tap " + kReviveButton + "\n9.2 tap " +
                               kAdCloseButton + "\n",
                           10.5),
     .extra = with(kQuickAds, {"--set Live=0"}),
     .livesRule = true,
     .probes = {6.8, 9.1, 10.2},
     .check =
         [](const Outcome& o) {
             EXPECT_TRUE(o.at(6.8)["session"].value("waitToRevive", false)) << o.at(6.8).dump();
             EXPECT_TRUE(o.logged("HandleRewardedAdRewarded")) << o.run.out;
             EXPECT_FALSE(o.at(10.2)["session"].value("waitToRevive", true)) << o.at(10.2).dump();
             EXPECT_GT(o.timer(10.2), o.timer(9.1) + 0.5) << "the timer runs within a second";
             EXPECT_FALSE(o.at(10.2)["figure"].value("dead", true)) << o.at(10.2).dump();
             expectWonWithAllStars(o);
         }},
    // Level 3 is past the first levels, so a restart shows an interstitial (closing by itself
    // at about 6 s); the level loaded under it must then play.
    {.name = "RestartShowsAnInterstitialThenTheLevelPlays",
     .level = 3,
     .script = replayAfter(std::string("3.0 tap pause\n3.5 tap ") + kRestartButton + "\n", 7.0,
                           "level_03.input"),
     .extra = with(kQuickAds, {"--set CurrentScene=2"}),
     .check =
         [](const Outcome& o) {
             EXPECT_TRUE(o.logged("HandleOnAdOpened_InterstitialAd")) << o.run.out;
             expectWonWithAllStars(o, 3);
         }},
    // The default ad plays its 5 s and closes itself: the life is the level's, and Home stores it.
    {.name = "AnAdPaidLifeIsPaidByAWatchedAd",
     .level = 11,
     .script = kIntoTheAdLife,
     .extra = {"--set Live=3"},
     .seconds = 14,
     .probes = {5.0, 9.5},
     .check =
         [](const Outcome& o) {
             EXPECT_TRUE(o.paused(5.0)) << "paused for the ad: " << o.at(5.0).dump();
             EXPECT_FALSE(o.paused(9.5)) << o.at(9.5).dump();
             EXPECT_EQ(o.at(9.5).value("timeScale", 0.0), 1.0);
             EXPECT_TRUE(o.logged("Ad Life: pausing for a rewarded ad")) << o.run.out;
             EXPECT_TRUE(o.logged("Ad Life: the ad is over; resuming")) << o.run.out;
             EXPECT_TRUE(o.logged("scene loaded: Main")) << o.run.out;
             EXPECT_EQ(o.settings.value("Live", -1), 4) << o.settings.dump();
         }},
    {.name = "AnAdPaidLifeWithNoAdToShowChangesNothing",
     .level = 11,
     .script = kIntoTheAdLife,
     .extra = {"--set Live=3", "--ads-fill 0"},
     .seconds = 14,
     .probes = {5.0, 9.5},
     .check =
         [](const Outcome& o) {
             EXPECT_FALSE(o.paused(5.0)) << "not left paused: " << o.at(5.0).dump();
             EXPECT_GT(o.timer(9.5), o.timer(5.0) + 4.0) << "the level plays on";
             EXPECT_TRUE(o.logged("Ad Life: the ad is over; resuming")) << o.run.out;
             EXPECT_TRUE(o.logged("scene loaded: Main")) << o.run.out;
             EXPECT_EQ(o.settings.value("Live", -1), 3) << o.settings.dump();
         }},
    {.name = "ThePauseIsNotTimed",
     .script = replayAfter("0.50 down right\n1.00 tap pause\n11.00 tap pause\n", 10.0),
     .probes = {2.0, 10.0},
     .check =
         [](const Outcome& o) {
             EXPECT_TRUE(o.paused(2.0));
             EXPECT_NEAR(o.timer(10.0), o.timer(2.0), 1e-6);
             expectWonWithAllStars(o);
             EXPECT_LT(o.settings.value("levelTime1", 99.0), 15.0) << "ten paused seconds left out";
         }},
    {.name = "HoldingTheCameraControlZoomsOut",
     .script = "0.5 down camera\n",
     .seconds = 5,
     .probes = {0.4, 4.0},
     .check =
         [](const Outcome& o) {
             const double before = o.at(0.4)["camera"].value("size", 0.0);
             EXPECT_GT(before, 0.0) << o.run.out;
             EXPECT_NEAR(o.at(4.0)["camera"].value("size", 0.0), before + 4.0, 0.05);
             ASSERT_FALSE(o.shot.empty());
             EXPECT_NE(o.shot, o.otherShot) << "the view must show the zoom";
         },
     .shotAt = 4.0,
     .otherScript = "# nothing held\n"},
    // Jumping the handle without pushing it leaves the mirror level and the receiver dark: the
    // bridge stays down in the pit, too wide to jump.
    {.name = "Level13WithoutTurningTheMirrorThereIsNoWayOn",
     .level = 13,
     .script = "0.50 down right\n1.15 tap jump\n",
     .seconds = 8,
     .probes = {2.0, 6.0},
     .check =
         [](const Outcome& o) {
             EXPECT_GT(o.at(2.0)["figure"].value("x", 0.0), 12.0) << "over the handle";
             EXPECT_TRUE(o.at(6.0)["figure"].value("dead", false)) << o.at(6.0).dump();
             EXPECT_LT(o.at(6.0)["figure"].value("y", 0.0), 0.0) << "into the pit";
             EXPECT_FALSE(o.settings.contains("levelTime13")) << o.settings.dump();
         }},
    // A finger pressed on Level 13's handle drags it along its rail and turns the mirror.
    {.name = "Level13APointerDragsTheMirrorsHandle",
     .level = 13,
     .script = "1.00 drag 1134 784 1250 784 0.3\n",
     .seconds = 2,
     .check =
         [](const Outcome& o) {
             ASSERT_FALSE(o.shot.empty());
             EXPECT_NE(o.shot, o.otherShot) << "the handle and the beam must have moved";
         },
     .shotAt = 1.6,
     .otherScript = "# nothing dragged\n"},
    // Without the swap the first figure walks into the red beam, which kills only it.
    {.name = "Level14TheRedBeamKillsTheFirstFigure",
     .level = 14,
     .script = "0.50 down right\n1.14 tap jump\n",
     .seconds = 7,
     .probes = {4.5, 6.5},
     .check =
         [](const Outcome& o) {
             EXPECT_FALSE(o.at(4.5)["figure"].value("dead", true)) << "through the door";
             const nlohmann::json& killed = o.at(6.5)["figure"];
             EXPECT_TRUE(killed.value("dead", false)) << killed.dump();
             EXPECT_NEAR(killed.value("x", 0.0), 28.2, 0.5) << "at the beam";
             EXPECT_FALSE(o.settings.contains("levelTime14")) << o.settings.dump();
         }},
    {.name = "LosingFocusPauses",
     .script = "0.5 down right\n2.0 focus lost\n3.0 focus gained\n",
     .seconds = 7,
     .probes = {1.9, 2.5, 6.0},
     .check =
         [](const Outcome& o) {
             EXPECT_FALSE(o.paused(1.9));
             EXPECT_TRUE(o.paused(2.5)) << o.at(2.5).dump();
             EXPECT_TRUE(o.paused(6.0)) << "coming back does not resume";
             EXPECT_EQ(o.at(6.0).value("timeScale", 1.0), 0.0);
             EXPECT_NEAR(o.timer(6.0), o.timer(2.5), 1e-6);
         }},
    // After the win, the hub's music starts through its audio manager, and Play clicks.
    {.name = "TheHubPlaysItsMusicAndClicks",
     .script = replayAfter("", 0.0) + "16.0 tap " + kHubPlayButton + "\n",
     .extra = {"--log-level debug"},
     .seconds = 18,
     .check =
         [](const Outcome& o) {
             EXPECT_TRUE(o.logged("AudioManager: music 'music_menu' starts, fading in"))
                 << o.run.out;
             EXPECT_TRUE(o.logged("AudioManager: sound 'sfx_click' on SFX_Unlimited")) << o.run.out;
             EXPECT_TRUE(o.logged("scene loaded: Level 2")) << o.run.out;
         }},
    // Leaving schedules the reminders, coming back cancels them, quitting leaves one pass.
    {.name = "BackgroundSchedulesRemindersAndReturningClearsThem",
     .script = "1.0 background\n2.0 foreground\n",
     .seconds = 3,
     .check =
         [](const Outcome& o) {
             EXPECT_EQ(o.timesLogged("RegisterNotification"), 1) << o.run.out;
             EXPECT_EQ(o.timesLogged("CancelAllNotifications"), 1) << o.run.out;
             const int perPass = o.timesLogged("notifications: scheduled #") / 2;
             EXPECT_GE(perPass, 13) << "12 or 14 daily ones and the free spin: " << o.run.out;
             EXPECT_TRUE(
                 o.logged("notifications: " + std::to_string(perPass) + " scheduled cancelled"))
                 << o.run.out;
             ASSERT_TRUE(o.notifications.is_object());
             const nlohmann::json& left = o.notifications["scheduled"];
             EXPECT_EQ(static_cast<int>(left.size()), perPass) << o.notifications.dump(1);
             int spins = 0;
             for (const auto& n : left)
                 spins += n["group"] == "SpinFree" ? 1 : 0;
             EXPECT_EQ(spins, 1) << o.notifications.dump(1);
         }},
    {.name = "DeniedNotificationsScheduleNothing",
     .script = "1.0 background\n2.0 foreground\n",
     .extra = {"--notifications-permission denied"},
     .seconds = 3,
     .check =
         [](const Outcome& o) {
             EXPECT_EQ(o.timesLogged("RegisterNotification"), 1) << o.run.out;
             EXPECT_FALSE(o.logged("notifications: scheduled #")) << o.run.out;
             EXPECT_EQ(o.notifications["permission"], "denied");
             EXPECT_TRUE(o.notifications["scheduled"].empty());
         }},
    // Winning Level 6 opens the rating prompt over the hub; rating through the store pays once.
    {.name = "RatingAfterLevel6PaysTheRewardOnce",
     .level = 6,
     .script = replayAfter("", 0.0, "level_06.input") + "32.0 tap " + kRateThirdStar + "\n" +
               "33.0 tap " + kRateNowButton + "\n" + "37.0 tap " + kRateLaterButton + "\n",
     .extra = {"--set CurrentScene=5", "--set Coin=1000", "--log-level debug"},
     .remoteConfig = kRateReward,
     .seconds = 39,
     .check =
         [](const Outcome& o) {
             EXPECT_TRUE(o.logged("hub: start-up popup: rating")) << o.run.out;
             // The touched star sounds through the hybrid manager, the buttons through the other.
             EXPECT_TRUE(o.logged("HybirdAudioManager: sound 'sfx_star'")) << o.run.out;
             EXPECT_EQ(o.timesLogged("AudioManager: sound 'sfx_click' on SFX_Unlimited"), 1)
                 << o.run.out;
             EXPECT_EQ(o.timesLogged("RatePanel: paid 500 coins for rating"), 1) << o.run.out;
             EXPECT_EQ(o.settings.value("Rated", 0), 1) << o.settings.dump();
             const int reward = o.settings.value("Coin", 0) - 1000 - 500;
             EXPECT_GT(reward, 0) << "the level's own reward, and the rating's once: "
                                  << o.settings.dump();
         }},
    // A store that fails keeps the prompt up; leaving then pays, the game being rated.
    {.name = "AFailedReviewStillPaysOnLeaving",
     .level = 6,
     .script = replayAfter("", 0.0, "level_06.input") + "33.0 tap " + kRateNowButton + "\n" +
               "36.0 tap " + kRateLaterButton + "\n",
     .extra = {"--set CurrentScene=5", "--review-outcome request-error"},
     .remoteConfig = kRateReward,
     .seconds = 38,
     .check =
         [](const Outcome& o) {
             EXPECT_TRUE(o.logged("RatePanel: review request failed")) << o.run.out;
             EXPECT_EQ(o.timesLogged("RatePanel: paid 500 coins for rating"), 1) << o.run.out;
             EXPECT_EQ(o.settings.value("Rated", 0), 1) << o.settings.dump();
         }},
};

class ShippedScenarioTest : public ::testing::TestWithParam<Scenario> {};

TEST_P(ShippedScenarioTest, PlaysOut) {
    const Scenario& s = GetParam();
    const fs::path data = fs::temp_directory_path() /
                          ("inkstride-scenario-" + std::to_string(getpid()) + "-" + s.name);
    fs::remove_all(data);
    fs::create_directories(data);
    if (s.livesRule)
        std::ofstream(data / "remote_config.json") << kLivesRuleOn;
    else if (!s.remoteConfig.empty())
        std::ofstream(data / "remote_config.json") << s.remoteConfig;
    const fs::path script = data / "script.input";
    std::ofstream(script) << s.script;

    std::string args = "--data-dir '" + data.string() + "' --headless --seed 7 --scene 'Level " +
                       std::to_string(s.level) + "' --input '" + script.string() + "' --seconds " +
                       std::to_string(s.seconds);
    for (const std::string& e : s.extra)
        args += " " + e;
    for (double t : s.probes)
        args += " --probe-at " + std::to_string(t);

    Outcome o;
    const auto screenshot = [&](const fs::path& file) {
        return s.shotAt < 0 ? std::string()
                            : " --screenshot '" + file.string() + "' --screenshot-at " +
                                  std::to_string(s.shotAt);
    };
    o.run = runGame(args + screenshot(data / "shot.png"));
    ASSERT_EQ(o.run.exitCode, 0) << o.run.out;
    if (s.shotAt >= 0) {
        o.shot = readFile(data / "shot.png");
        const fs::path other = data / "other";
        fs::create_directories(other);
        std::ofstream(other / "script.input") << s.otherScript;
        const RunResult again =
            runGame("--data-dir '" + other.string() + "' --headless --seed 7 --scene 'Level " +
                    std::to_string(s.level) + "' --input '" + (other / "script.input").string() +
                    "' --seconds " + std::to_string(s.seconds) + screenshot(other / "shot.png"));
        ASSERT_EQ(again.exitCode, 0) << again.out;
        o.otherShot = readFile(other / "shot.png");
    }
    const RunResult printed = runGame("--data-dir '" + data.string() + "' --print-settings");
    ASSERT_EQ(printed.exitCode, 0) << printed.out;
    o.settings = nlohmann::json::parse(printed.out);
    if (fs::exists(data / "notifications.json"))
        o.notifications = nlohmann::json::parse(readFile(data / "notifications.json"));
    const std::regex probe(R"(probe at (\d+\.\d+) s: (\{.*\}))");
    for (std::sregex_iterator it(o.run.out.begin(), o.run.out.end(), probe), end; it != end; ++it)
        o.probes[std::stod((*it)[1])] = nlohmann::json::parse((*it)[2].str());
    EXPECT_EQ(o.probes.size(), s.probes.size()) << o.run.out;
    s.check(o);
    fs::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, ShippedScenarioTest, ::testing::ValuesIn(kScenarios),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace app
