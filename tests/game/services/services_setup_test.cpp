/*
 * Launches the game with its services, lets it leave "Splash", shuts it down, and checks the log,
 * the data folder and the static tunables afterwards. Play does this work: it builds a fresh
 * Application on a manual clock, installs the services, ticks for a given simulated time and
 * returns a summary taken before shutdown. The data and content folders and the log capture
 * outlive a single Play, so a test can start a second run on what the first one left. For the same
 * reason a table of cases has to clear whatever would leak from one case into the next.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

#include "engine/assets/resources.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/types/type_registry.hpp"
#include "game/boot/game_scenes.hpp"
#include "game/boot/game_types.hpp"
#include "game/data/game_layers.hpp"
#include "game/services/services_setup.hpp"
#include "services/ads/ad_network.hpp"
#include "tests/engine/process_state_guard.hpp"
#include "tests/game/game_process_state.hpp"
#include "tests/game/services/services_fixture.hpp"

namespace game::testing {
namespace {

// A whole run as the launcher makes it: the scene list from a copy of the shipped content, the
// services installed on a data folder, "Splash" first, fixed frame steps.
class ServicesSetupTest : public ::testing::Test {
protected:
    ServicesSetupTest() {
        engine::Log::setStderr(false);
        std::filesystem::create_directories(content / "levels");
        std::filesystem::create_directories(content / "services");
        // The shipped levels and what they are made of; the ad settings are the test's own.
        std::filesystem::copy(INK_SOURCE_CONTENT_DIR, content,
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        engine::Resources::setRoot(content);
        GameTypes::registerAll(types);
        // Written after the copy, which overwrites existing files and would replace this text with
        // a shipped file of the same name. The two latencies add up to 0.6 s, so runs of 3 s leave
        // time for the rewarded ad to load.
        services::test::TempDir::write(content / "services" / "ads.json", R"({
            "units": {"interstitial": "c/i", "rewarded": "c/r", "banner": "c/b"},
            "testDevices": ["SIM", "d1", "d2", "d3", "d4"],
            "adapters": {"Sim": true},
            "simulation": {"initLatency": 0.1, "loadLatency": 0.5}
        })");
    }

    // What Play saw while the app was still up.
    struct Run {
        std::string scene;
        bool adsReady = false;
        bool analyticsOn = false;
        // Read from the fixture's log capture, so it also counts errors of earlier runs in the
        // same test unless the log is cleared in between.
        int errors = 0;
    };
    // `seconds` is simulated time in steps of 1/60 s, so the default of 5 s is about 300 ticks
    // whatever the speed of the machine.
    Run Play(int currentScene, const ServiceFlags& flags, double seconds = 5.0) {
        engine::ManualFrameClock clock;
        engine::Application app(engine::Application::Options{&clock, nullptr});
        // Levels play sounds: the silent output, as in a headless run.
        engine::Audio::open(engine::AudioBackendKind::Silent, /*preloadSounds=*/false);
        const auto audioHook = engine::Audio::attach(app);
        // Set before the services are installed and "Splash" loads, because the run picks its next
        // scene from it: 0 leads to "Level 1", 1 to "Level 2" and 4 to "Main" in the cases below.
        Config::currentScene = currentScene;
        GameScenes::registerAll(app.scenes(), content);
        auto installed = ServicesSetup::install(app, data.path(), content, flags);
        app.scenes().loadImmediately("Splash");
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            clock.advance(1.0 / 60);
            app.tick();
            // The network answers on its own thread; a loaded machine must not make it late.
            installed->ads().waitForEvents();
        }
        Run r;
        r.scene = app.scenes().activeSceneName();
        // The null test comes first, so a run without a manager reports false instead of
        // dereferencing a null pointer.
        r.adsReady = AdsManager::Instance() && AdsManager::Instance()->IsRewardAd_Loaded();
        r.analyticsOn =
            AnalyticsManager::Instance() && AnalyticsManager::Instance()->analyticsInitialized;
        // Level numbers are one above the scene index: currentScene 4 is logged as level 5, and
        // its event is "Lv_5_S". The call stands before the error count, so an error it logs is
        // counted too.
        if (AnalyticsManager::Instance())
            AnalyticsManager::Instance()->LogLevelStart(currentScene + 1);
        r.errors = logs.errors();
        // The app shuts down while the clock, the installed services and the audio output still
        // exist. The hook is removed before the output closes, and `installed`, declared after the
        // app, is destroyed before it.
        app.shutdown();
        app.removeHook(audioHook);
        engine::Audio::close();
        return r;
    }

    // Declared first and so destroyed last, after the type scope, the log capture and the
    // temporary folders.
    engine::test::ProcessStateGuard processState_{&test::resetProcessState};
    engine::TypeRegistry types;
    // Refers to `types`, so it has to stay below it: the scope then ends before the registry goes.
    engine::TypeRegistry::Scope typeScope{types};
    engine::test::LogCapture logs;
    services::test::TempDir data;
    services::test::TempDir contentDir;
    // Initialised from contentDir, which must stay declared above it.
    std::filesystem::path content = contentDir.path();
};

TEST_F(ServicesSetupTest, AFreshRunLeavesSplashForTheRightScene) {
    struct Case {
        const char* label;
        int currentScene;
        std::vector<std::string> flags;
        const char* scene;
        bool analyticsOn;
        int errors;
    };
    const Case cases[] = {
        {"first launch", 0, {}, "Level 1", true, 0},
        {"four levels won", 4, {}, "Main", true, 0},
        {"analytics dependencies missing", 0, {"--analytics-deps", "missing"}, "Level 1", false, 1},
        {"ads that never fill", 1, {"--ads-fill", "0", "--ads-inline-events"}, "Level 2", true, 0},
    };
    for (const Case& c : cases) {
        // take() needs a list it can modify and the cases are const, so it works on a copy. An
        // empty string back means that the flags were accepted.
        std::vector<std::string> args = c.flags;
        ServiceFlags flags;
        ASSERT_EQ(ServiceFlags::take(args, flags), "");
        logs.clear();
        // The cases share the data folder. Without this the third case, which expects no start
        // event, would find the "Lv_1_S" written by the first.
        std::filesystem::remove(data / "analytics.jsonl");
        const Run r = Play(c.currentScene, flags);
        EXPECT_EQ(r.scene, c.scene) << c.label;
        EXPECT_EQ(r.analyticsOn, c.analyticsOn) << c.label;
        EXPECT_EQ(r.errors, c.errors) << c.label;
        EXPECT_EQ(r.adsReady, !flags.adsFill) << c.label;
        const std::string events = services::test::TempDir::read(data / "analytics.jsonl");
        const std::string start = "\"Lv_" + std::to_string(c.currentScene + 1) + "_S\"";
        EXPECT_EQ(events.find(start) != std::string::npos, c.analyticsOn) << c.label << events;
    }
}

// Play returns after shutdown, so the file read here is what the run leaves behind. Permission and
// schedule are checked apart: where every reminder is refused, the permission still reads
// "granted" but the list is empty.
TEST_F(ServicesSetupTest, QuittingLeavesOnePassOfRemindersWhereThePhoneAllows) {
    struct Case {
        const char* label;
        std::vector<std::string> flags;
        const char* permission;
        bool scheduled;
    };
    const Case cases[] = {
        {"granted", {}, "granted", true},
        {"denied", {"--notifications-permission", "denied"}, "denied", false},
        {"every one refused", {"--notifications-fail", "1"}, "granted", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<std::string> args = c.flags;
        ServiceFlags flags;
        ASSERT_EQ(ServiceFlags::take(args, flags), "");
        std::filesystem::remove(data / "notifications.json");
        Play(4, flags, 1.0);
        const auto file =
            nlohmann::json::parse(services::test::TempDir::read(data / "notifications.json"));
        EXPECT_EQ(file["permission"], c.permission);
        int daily = 0, spins = 0;
        for (const auto& n : file["scheduled"])
            (n["group"] == "SpinFree" ? spins : daily) += 1;
        // Seven days at two times, less those of today already past.
        EXPECT_EQ(spins, c.scheduled ? 1 : 0);
        // With both of today's times past, 14 - 2 = 12 remain. Where nothing is scheduled both
        // bounds are 0, which pins the count to exactly 0.
        EXPECT_GE(daily, c.scheduled ? 12 : 0);
        EXPECT_LE(daily, c.scheduled ? 14 : 0);
    }
}

TEST_F(ServicesSetupTest, FirstRunWritesTheAdSettingsFromTheShippedCopy) {
    // Half a second is less than the 0.6 s an ad needs, but only the copied file is checked after
    // this run.
    Play(0, {}, 0.5);
    const std::string written = services::test::TempDir::read(data / "ads.json");
    EXPECT_EQ(written, services::test::TempDir::read(content / "services" / "ads.json"));
    // A damaged copy is reported, kept and not replaced; the shipped settings stand in.
    services::test::TempDir::write(data / "ads.json", "{ damaged");
    const Run r = Play(0, {}, 3.0);
    // The log is not cleared between the two runs, so this also shows that the first one logged no
    // error.
    EXPECT_EQ(r.errors, 1);
    EXPECT_EQ(logs.errors("ads.json:1:"), 1);
    EXPECT_EQ(services::test::TempDir::read(data / "ads.json"), "{ damaged");
    EXPECT_TRUE(r.adsReady) << "the rewarded ad loads with the shipped unit id";
}

// A broken shipped copy costs that run its ads but is never stored in place of the player's
// settings: once the content is mended, the next run copies it and the ads load again.
TEST_F(ServicesSetupTest, ABrokenShippedCopyIsNotStoredAndTheMendedOneIsCopiedLater) {
    const std::string good = services::test::TempDir::read(content / "services" / "ads.json");
    // The first 40 characters end inside the "units" object, so the text no longer parses as JSON.
    services::test::TempDir::write(content / "services" / "ads.json", good.substr(0, 40));
    const Run broken = Play(0, {}, 3.0);
    EXPECT_FALSE(broken.adsReady);
    EXPECT_EQ(logs.errors("services/ads.json:"), 1);
    EXPECT_FALSE(std::filesystem::exists(data / "ads.json"));

    services::test::TempDir::write(content / "services" / "ads.json", good);
    const Run mended = Play(0, {}, 3.0);
    EXPECT_TRUE(mended.adsReady);
    EXPECT_EQ(services::test::TempDir::read(data / "ads.json"), good);
}

TEST_F(ServicesSetupTest, RemoteValuesChangeTheTunablesAfterStartUp) {
    struct Case {
        const char* json;
        int coinItem;
        int unlimitLive;
        int afterReward;
    };
    const Case cases[] = {
        {R"({"COIN_ITEM": 70, "SHOW_X2_LEVEL": 8, "RATE_REWARD": 0, "SHOW_DAILY_REWARD_LEVEL": 9,
             "SHOW_RATE_LEVEL_UNIT": 6, "SHOW_SPIN_LEVELS": "10|19", "UNLIMIT_LIVE_LEVEL": 5,
             "MIN_LEVEL_NOT_SHOWINTERTITIAL": 1, "TIME_SHOWREWARD_NOT_SHOWINTERTITIAL": 30,
             "TIME_SHOWINTERTITIAL_NOT_SHOWINTERTITIAL": 25})",
         70, 5, 30},
        // Missing key: the keys before it are applied, the later ones keep their values.
        {R"({"COIN_ITEM": 70, "SHOW_X2_LEVEL": 8, "RATE_REWARD": 0, "SHOW_DAILY_REWARD_LEVEL": 9,
             "SHOW_RATE_LEVEL_UNIT": 6, "SHOW_SPIN_LEVELS": "10|19",
             "MIN_LEVEL_NOT_SHOWINTERTITIAL": 1, "TIME_SHOWREWARD_NOT_SHOWINTERTITIAL": 30})",
         70, 3, 20},
    };
    for (const Case& c : cases) {
        // A run changes these statics for the whole process. Without the restore the second case
        // would still see the 5 and 30 applied by the first.
        test::Tunables::atStart().restore();
        services::test::TempDir::write(data / "remote_config.json", c.json);
        Play(0, {});
        EXPECT_EQ(Config::COIN_ITEM, c.coinItem);
        EXPECT_EQ(Config::UNLIMIT_LIVE_LEVEL, c.unlimitLive);
        // Both texts give 30 for this key, yet the second case expects 20: UNLIMIT_LIVE_LEVEL is
        // read earlier and is missing there, so this value is never applied.
        EXPECT_EQ(AdsManager::TIME_SHOWREWARD_NOT_SHOWINTERTITIAL, c.afterReward);
    }
}

}  // namespace
}  // namespace game::testing
