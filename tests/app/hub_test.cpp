// The hub played as a player meets it: after Level 1's shipped replay, and on its own with an
// input script over its buttons; judged by the stored settings and the log.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

#include "tests/app/run_game.hpp"

namespace app {
namespace {

namespace fs = std::filesystem;

using test::runGame;

// The hub's buttons, in logical pixels (y down).
constexpr const char* kStart = "960 910";
constexpr const char* kDouble = "960 780";
constexpr const char* kShop = "110 270";
constexpr const char* kFreeCoins = "960 510";
constexpr const char* kShopClose = "1450 220";
constexpr const char* kCoinsForAVideo = "1810 630";
constexpr const char* kSettings = "1820 90";
constexpr const char* kSoundSwitch = "960 440";
constexpr const char* kSettingsBack = "960 760";
constexpr const char* kRace = "1810 270";
constexpr const char* kNextSkin = "1320 540";
constexpr const char* kSkins = "110 450";
constexpr const char* kPanelClose = "960 770";
constexpr const char* kMapLevel1 = "480 320";
// "Main" is up by 16 s of Level 1's replay.
constexpr double kHubAt = 16.0;

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class HubTest : public ::testing::Test {
protected:
    void SetUp() override {
        data_ = fs::temp_directory_path() /
                ("inkstride-hub-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(data_);
        fs::create_directories(data_);
    }
    void TearDown() override { fs::remove_all(data_); }

    std::string Flags(const std::string& script, const std::string& scene = "Level 1") {
        std::ofstream(data_ / "script.input") << script;
        return "--data-dir '" + data_.string() + "' --headless --seed 3 --scene '" + scene +
               "' --input '" + (data_ / "script.input").string() + "'";
    }
    std::string Level1Then(const std::string& hubScript) const {
        return readFile(fs::path(INK_SOURCE_CONTENT_DIR) / "replays" / "level_01.input") + "\n" +
               hubScript;
    }
    nlohmann::json Settings() {
        return nlohmann::json::parse(
            runGame("--data-dir '" + data_.string() + "' --print-settings").out);
    }
    std::string Log() const { return readFile(data_ / "inkstride.log"); }
    // The coins the hub paid for Level 1, from its log line; -1 without one.
    int Paid(const std::string& log) const {
        std::smatch m;
        static const std::regex paid(R"(hub: Level 1 paid (\d+) coins)");
        return std::regex_search(log, m, paid) ? std::stoi(m[1]) : -1;
    }
    // Every level's credit in the hub's log, summed.
    static int PaidInAll(const std::string& log) {
        static const std::regex paid(R"(hub: Level \d+ paid (\d+) coins)");
        int sum = 0;
        for (auto it = std::sregex_iterator(log.begin(), log.end(), paid);
             it != std::sregex_iterator(); ++it)
            sum += std::stoi((*it)[1]);
        return sum;
    }
    static int Count(const std::string& text, const std::string& what) {
        int n = 0;
        for (auto p = text.find(what); p != std::string::npos; p = text.find(what, p + 1))
            ++n;
        return n;
    }

    fs::path data_;
};

// Level 1's reward (its stars' coins plus the coins picked up) is stored once, whatever follows.
TEST_F(HubTest, TheWinScreenStoresLevelOnesRewardOnce) {
    struct Case {
        const char* name;
        std::string hubScript;
        double seconds;
        const char* endsIn;
    };
    const Case cases[] = {
        {"waits", "", kHubAt + 20, "Main"},
        {"starts at once", std::to_string(kHubAt + 0.1) + " tap " + kStart + "\n", kHubAt + 3,
         "Level 2"},
        // Level 2 left from its pause screen comes back to "Main", which pays nothing new.
        {"comes back",
         std::to_string(kHubAt + 0.1) + " tap " + kStart + "\n" + std::to_string(kHubAt + 4) +
             " tap pause\n" + std::to_string(kHubAt + 4.5) + " tap 1240 380\n",
         kHubAt + 8, "Main"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(data_);
        fs::create_directories(data_);
        const auto run =
            runGame(Flags(Level1Then(c.hubScript)) + " --seconds " + std::to_string(c.seconds));
        ASSERT_EQ(run.exitCode, 0) << run.out;
        const std::string log = Log();
        const int paid = Paid(log);
        ASSERT_GT(paid, 0) << log;
        EXPECT_EQ(Count(log, "hub: Level 1 paid"), 1) << log;
        // Level 2's coins picked before its pause screen's Home are its own credit.
        EXPECT_EQ(Settings().value("Coin", -1), PaidInAll(log)) << log;
        const std::string last = log.substr(log.rfind("scene loaded: "));
        EXPECT_EQ(last.substr(14, last.find('\n') - 14), c.endsIn) << log;
    }
}

// With the doubling offer from Level 1 on (remote configuration), a watched video pays the
// reward a second time, once.
TEST_F(HubTest, AVideoDoublesTheWinsReward) {
    std::ofstream(data_ / "remote_config.json") << R"({"COIN_ITEM": 50, "SHOW_X2_LEVEL": 1})";
    std::ostringstream hub;
    hub << kHubAt + 0.5 << " tap " << kDouble << "\n"
        << kHubAt + 0.7 << " tap " << kDouble << "\n";  // the viewer closes the video itself
    const auto run =
        runGame(Flags(Level1Then(hub.str())) + " --seconds " + std::to_string(kHubAt + 6) +
                " --ads-deterministic --ads-seconds 2 --ads-latency 0.2");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const std::string log = Log();
    const int paid = Paid(log);
    ASSERT_GT(paid, 0) << log;
    EXPECT_EQ(Count(log, "hub: Level 1 doubled"), 1) << log;
    EXPECT_EQ(Settings().value("Coin", -1), 2 * paid);
}

// SIGTERM while the reward still counts up: the coins are stored already.
TEST_F(HubTest, KilledDuringTheCountUpKeepsTheReward) {
    const std::string flags = Flags(Level1Then("")) + " --seconds 60";
    for (int attempt = 0; attempt < 3; ++attempt) {
        fs::remove(data_ / "inkstride.log");
        fs::remove(data_ / "settings.db");
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            execl("/bin/sh", "sh", "-c",
                  ("exec '" + test::gameBinary() + "' " + flags + " > /dev/null 2>&1").c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (Log().find("hub: Level 1 paid") == std::string::npos &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
        const std::string log = Log();
        ASSERT_GT(Paid(log), 0) << log;
        if (log.find("hub: count-up done") != std::string::npos)
            continue;  // the kill came too late to tell; try again
        EXPECT_EQ(Settings().value("Coin", -1), Paid(log));
        return;
    }
    GTEST_SKIP() << "the count-up ended before each kill landed";
}

// The hub's own buttons in the shipped scene: the shop's free coins, coins for a video, the
// settings switches, a coming feature, the carousel, a later panel and the map into Level 1.
TEST_F(HubTest, TheHubsButtonsWork) {
    std::ostringstream s;
    s << "1.5 tap " << kShop << "\n"
      << "2.3 tap " << kFreeCoins << "\n"
      << "3.0 tap " << kShopClose << "\n"
      << "4.0 tap " << kCoinsForAVideo << "\n"  // the viewer closes the video by itself
      << "8.0 tap " << kSettings << "\n"
      << "8.8 tap " << kSoundSwitch << "\n"
      << "9.5 tap " << kSettingsBack << "\n"
      << "10.5 tap " << kRace << "\n"
      << "11.0 tap " << kNextSkin << "\n"
      << "11.5 tap " << kSkins << "\n"
      << "12.3 tap " << kPanelClose << "\n"
      << "13.2 tap " << kStart << "\n"
      << "14.0 tap " << kMapLevel1 << "\n";
    const auto run = runGame(Flags(s.str(), "Main") +
                             " --seconds 17 --ads-deterministic --ads-seconds 2 --ads-latency 0.2");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const std::string log = Log();
    EXPECT_NE(log.find("shop: +3000 coins, balance 3000"), std::string::npos) << log;
    EXPECT_NE(log.find("hub: +3000 coins for a video, balance 6000"), std::string::npos) << log;
    EXPECT_NE(log.find("hub: \"Skins\" opened"), std::string::npos) << log;
    EXPECT_NE(log.find("scene loaded: Level 1"), std::string::npos) << log;
    const nlohmann::json settings = Settings();
    EXPECT_EQ(settings.value("Coin", -1), 6000) << settings.dump();
    EXPECT_EQ(settings.value("ClaimedFreeCoinInDay", -1), 1) << settings.dump();
    EXPECT_EQ(settings.value("kit.sfx", -1), 0) << settings.dump();
}

// The start-up popup of a player at the daily reward's level, in the shipped scene.
TEST_F(HubTest, TheDailyRewardGreetsAPlayerFromItsLevel) {
    std::ostringstream s;
    s << "1.5 tap " << kPanelClose << "\n";
    const auto run = runGame(Flags(s.str(), "Main") + " --set CurrentScene=9 --seconds 3");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const std::string log = Log();
    EXPECT_NE(log.find("hub: start-up popup: daily reward"), std::string::npos) << log;
    EXPECT_NE(log.find("hub: \"Daily reward\" opened"), std::string::npos) << log;
}

}  // namespace
}  // namespace app
