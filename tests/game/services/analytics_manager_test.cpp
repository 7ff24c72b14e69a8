/*
 * Drives the analytics manager through simulated services and checks the scene it opens at
 * start-up, the events it sends and the remote values it takes over. Tests either load a Splash
 * scene that creates the manager or call StartAnalytics; Run and Frame then move time on, and
 * results are read from the captured log, the analytics simulation and the static fields of Config
 * and AdsManager. Those statics, the manager's instance and the service hub outlast a single case,
 * so loops that start a manager per case reset the instance first and destroy the manager at the
 * end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/scene.hpp"
#include "engine/core/scene_manager.hpp"
#include "services/analytics/config_value.hpp"
#include "tests/game/services/services_fixture.hpp"

namespace game::testing {
namespace {

using RewardFor = AnalyticsManager::RewardFor;

class AnalyticsManagerTest : public ServicesFixture {
protected:
    // "Splash" holding the manager, "Level 1" ... "Level <levels>", "Main".
    void BuildScenes(int levels) {
        auto& scenes = app.scenes();
        // Cases build lists of different lengths. Without clearing, Level 3 from an earlier
        // four-level case would still be listed when the two-level case expects it to be missing.
        scenes.clearBuildList();
        // The builder runs when the scene is loaded, not here, so BuildScenes alone creates no
        // manager.
        scenes.addScene("Splash", [](engine::Scene& s) {
            engine::GameObject::create("AnalyticsManager", &s)->addComponent<AnalyticsManager>();
        });
        // Numbers start at 1, and the levels get empty builders because routing is judged by the
        // active scene's name alone.
        for (int i = 1; i <= levels; ++i)
            scenes.addScene("Level " + std::to_string(i), {});
        scenes.addScene("Main", {});
    }
    void RemoteValues(const std::string& json) {
        // The simulated remote service takes its values from this file, so write it before the
        // manager starts and fetches.
        services::test::TempDir::write(dir / "remote_config.json", json);
    }
    static std::map<std::string, services::ConfigValue> Values(
        const std::map<std::string, std::string>& texts) {
        // Marks each text as coming from the Remote source, so the mapping can be tested directly,
        // with no service, fetch or waiting.
        std::map<std::string, services::ConfigValue> out;
        for (const auto& [k, v] : texts)
            out[k] = services::ConfigValue(v, services::ConfigValue::Source::Remote);
        return out;
    }
};

// Start-up opens the level after the last one won: 0 gives Level 1, 3 gives Level 4. With 4 won it
// goes to Main and reports nothing, while with 2 won and just two levels built it looks for Level
// 3, logs an error and falls back to Main. Missing dependencies or a missing service cost the
// analytics, not the routing.
TEST_F(AnalyticsManagerTest, SplashRoutesToTheRightFirstScene) {
    struct Case {
        const char* label;
        int currentScene;
        int levels;
        std::optional<services::DependencyStatus> deps;  // empty: no service at all
        const char* scene;
        bool initialized;
        const char* error;
    };
    const Case cases[] = {
        {"first launch", 0, 4, services::DependencyStatus::Available, "Level 1", true, nullptr},
        {"three levels won", 3, 4, services::DependencyStatus::Available, "Level 4", true, nullptr},
        {"four won", 4, 4, services::DependencyStatus::Available, "Main", true, nullptr},
        {"dependencies missing", 0, 4, services::DependencyStatus::UnavailableMissing, "Level 1",
         false, "UnavailableMissing"},
        {"no analytics service", 2, 4, std::nullopt, "Level 3", false, "no analytics service"},
        {"level not in the build", 2, 2, services::DependencyStatus::Available, "Main", true,
         "no scene \"Level 3\""},
    };
    for (const Case& c : cases) {
        // The instance is static. A leftover one could make the manager created by Splash take
        // itself for a second one and remove itself.
        AnalyticsManager::instance.reset();
        Config::currentScene = c.currentScene;
        analytics.simulation().dependencies =
            c.deps.value_or(services::DependencyStatus::Available);
        // The null entry is what "no service at all" means to the manager; the dependency status
        // set above plays no part in that case.
        ServiceHub::set({&net, &adsConfig, c.deps ? &analytics : nullptr, &remote});
        BuildScenes(c.levels);
        // Cleared before the load, so the error count below covers this case's start-up alone.
        logs.clear();
        app.scenes().loadImmediately("Splash");
        Run(1.0);
        EXPECT_EQ(app.scenes().activeSceneName(), c.scene) << c.label;
        // ASSERT, not EXPECT, because the lines after it go through this pointer.
        ASSERT_TRUE(AnalyticsManager::Instance()) << c.label << ": it survives the scene load";
        EXPECT_EQ(AnalyticsManager::Instance()->analyticsInitialized, c.initialized) << c.label;
        // A case with no expected error searches with an empty text and wants a count of zero; the
        // others want exactly one error carrying their text.
        EXPECT_EQ(logs.errors(c.error ? c.error : ""), c.error ? 1 : 0) << c.label;
        // The manager outlives scene loads, so loading the next Splash would not remove it. The
        // frame lets the destruction finish before the next case.
        engine::GameObject::destroy(AnalyticsManager::Instance()->gameObject());
        Frame();
    }
    // Puts the full set of services back whatever the last case was, so reordering the table
    // cannot leave the hub without analytics.
    ServiceHub::set({&net, &adsConfig, &analytics, &remote});
}

TEST_F(AnalyticsManagerTest, EventsWhileUnavailableAreDropped) {
    // Set before StartAnalytics, since the manager decides during start-up whether to switch
    // collection on.
    analytics.simulation().dependencies = services::DependencyStatus::UnavailableUpdating;
    AnalyticsManager* m = StartAnalytics();
    m->LogLevelStart(1);
    m->LogRateStar(5);
    EXPECT_FALSE(analytics.collectionEnabled());
    EXPECT_TRUE(EventNames().empty());
}

// Sends through one manager and compares the newest event with the table. While replaying, the
// level and ad events are suppressed and the star rating still goes out.
TEST_F(AnalyticsManagerTest, EventNamesAndParameters) {
    AnalyticsManager* m = StartAnalytics();
    struct Case {
        std::function<void(AnalyticsManager&)> call;
        bool replaying;
        const char* name;  // null: nothing sent
        const char* params;
    };
    // The level number is part of the event name for start, lose and win, but a parameter for the
    // ad events. 1LL << 33 is 8589934592, which does not fit in 32 bits, so a level narrowed to
    // int on the way would show up here.
    const Case cases[] = {
        {[](auto& a) { a.LogLevelStart(1); }, false, "Lv_1_S", "{}"},
        {[](auto& a) { a.LogLevelLose(3); }, false, "Lv_3_F", "{}"},
        {[](auto& a) { a.LogLevelWin(12); }, false, "Lv_12_W", "{}"},
        {[](auto& a) { a.LogShowInter(9); }, false, "Ads_Inter", R"({"CurentLevel": 9})"},
        {[](auto& a) { a.LogShowReward(7, RewardFor::SkipLevel); }, false, "Ads_Reward",
         R"({"CurentLevel": 7, "RewardFor": "SkipLevel"})"},
        {[](auto& a) { a.LogShowReward(1LL << 33, RewardFor::GiftsF5); }, false, "Ads_Reward",
         R"({"CurentLevel": 8589934592, "RewardFor": "GiftsF5"})"},
        {[](auto& a) { a.LogRewarded(); }, false, "Ads_Rewarded", "{}"},
        {[](auto& a) { a.LogRateStar(5); }, false, "Rate", R"({"Star": 5})"},
        {[](auto& a) { a.LogLevelWin(12); }, true, nullptr, nullptr},
        {[](auto& a) { a.LogLevelStart(2); }, true, nullptr, nullptr},
        {[](auto& a) { a.LogShowInter(2); }, true, nullptr, nullptr},
        {[](auto& a) { a.LogShowReward(2, RewardFor::Spin); }, true, nullptr, nullptr},
        {[](auto& a) { a.LogRewarded(); }, true, nullptr, nullptr},
        {[](auto& a) { a.LogRateStar(4); }, true, "Rate", R"({"Star": 4})"},
    };
    // The manager's line for a sent event is at Debug level; at the Info level restored below, the
    // count of 1 could not be met.
    engine::Log::setLevel(engine::LogLevel::Debug);
    for (const Case& c : cases) {
        Config::maxLevel = c.replaying;
        // Events pile up over the cases, so each one is judged by growth from this size rather
        // than by an absolute count.
        const auto before = Events().size();
        logs.clear();
        c.call(*m);
        const auto events = Events();
        if (!c.name) {
            EXPECT_EQ(events.size(), before);
            EXPECT_EQ(logs.count(engine::LogLevel::Debug), 0) << "replays log nothing either";
            continue;
        }
        // Stops here if nothing was added, as back() would then be the previous case's event, or
        // undefined on an empty list.
        ASSERT_EQ(events.size(), before + 1) << c.name;
        EXPECT_EQ(events.back()["name"], c.name);
        // Compared as parsed JSON, so spacing and key order in the table do not matter, but key
        // spelling and number values do.
        EXPECT_EQ(events.back()["params"], nlohmann::json::parse(c.params)) << c.name;
        EXPECT_EQ(logs.count(engine::LogLevel::Debug), 1) << c.name;
    }
    engine::Log::setLevel(engine::LogLevel::Info);
}

TEST_F(AnalyticsManagerTest, RewardForNamesAreTheMemberNames) {
    EXPECT_EQ(AnalyticsManager::RewardForName(RewardFor::LiveItem), "LiveItem");
    EXPECT_EQ(AnalyticsManager::RewardForName(RewardFor::AddLastWinCoin), "AddLastWinCoin");
    EXPECT_EQ(AnalyticsManager::RewardForName(RewardFor::GiftsF5), "GiftsF5");
    // 99 matches no member, and the lookup must answer with a fallback name instead of failing.
    EXPECT_EQ(AnalyticsManager::RewardForName(static_cast<RewardFor>(99)), "Unknown");
}

// The entries are written in the order in which the mapping applies them, but std::map sorts by
// key, so that order has to come from ApplyRemoteValues itself. The values checked below differ
// from the built-in ones (70 against 50 for COIN_ITEM), so an applied key can be told from a
// skipped one.
const std::map<std::string, std::string> kAllKeys = {
    {"COIN_ITEM", "70"},
    {"SHOW_X2_LEVEL", "5"},
    {"RATE_REWARD", "100"},
    {"SHOW_DAILY_REWARD_LEVEL", "11"},
    {"SHOW_RATE_LEVEL_UNIT", "4"},
    {"SHOW_SPIN_LEVELS", "5|12|30"},
    {"UNLIMIT_LIVE_LEVEL", "2"},
    {"MIN_LEVEL_NOT_SHOWINTERTITIAL", "3"},
    {"TIME_SHOWREWARD_NOT_SHOWINTERTITIAL", "40"},
    {"TIME_SHOWINTERTITIAL_NOT_SHOWINTERTITIAL", "50"},
};

// Takes the map by value, so kAllKeys stays whole for the next case. No value removes the key; a
// text replaces it or adds it.
std::map<std::string, std::string> With(std::map<std::string, std::string> m,
                                        const std::string& key, std::optional<std::string> value) {
    if (value)
        m[key] = *value;
    else
        m.erase(key);
    return m;
}

// Keys are applied one by one and the first failure ends the mapping, with no rollback. Without
// UNLIMIT_LIVE_LEVEL the six keys before it stay applied, so coins are 70 and the spin levels 5,
// 12 and 30, while the last key keeps its built-in 25.
TEST_F(AnalyticsManagerTest, RemoteMappingStopsAtTheFirstMissingOrBadKey) {
    struct Case {
        const char* label;
        std::map<std::string, std::string> values;
        // Number of keys taken over before the mapping stopped; 10 means it reached the end.
        int applied;
        int coinItem;
        std::vector<int> spinLevels;
        int afterInter;
    };
    // Single numbers and list pieces follow different rules. 4294967366 is 2^32 + 70, and
    // COIN_ITEM keeps the low 32 bits, 70. The piece 3000000000 is above 2147483647 and is
    // refused. One bad piece rejects the whole list: "5|x" does not leave {5} behind but keeps
    // {10, 19}, and the count stops at the five keys before it.
    const Case cases[] = {
        {"every key", kAllKeys, 10, 70, {5, 12, 30}, 50},
        {"COIN_ITEM missing", With(kAllKeys, "COIN_ITEM", std::nullopt), 0, 50, {10, 19}, 25},
        {"COIN_ITEM not a number", With(kAllKeys, "COIN_ITEM", "abc"), 0, 50, {10, 19}, 25},
        {"COIN_ITEM with a fraction", With(kAllKeys, "COIN_ITEM", "70.5"), 0, 50, {10, 19}, 25},
        {"UNLIMIT_LIVE_LEVEL missing",
         With(kAllKeys, "UNLIMIT_LIVE_LEVEL", std::nullopt),
         6,
         70,
         {5, 12, 30},
         25},
        {"a single spin level", With(kAllKeys, "SHOW_SPIN_LEVELS", "7"), 10, 70, {7}, 50},
        {"empty spin list", With(kAllKeys, "SHOW_SPIN_LEVELS", ""), 5, 70, {10, 19}, 25},
        {"empty piece", With(kAllKeys, "SHOW_SPIN_LEVELS", "5||6"), 5, 70, {10, 19}, 25},
        {"bad piece", With(kAllKeys, "SHOW_SPIN_LEVELS", "5|x"), 5, 70, {10, 19}, 25},
        {"piece past 32 bits",
         With(kAllKeys, "SHOW_SPIN_LEVELS", "5|3000000000"),
         5,
         70,
         {10, 19},
         25},
        {"low 32 bits kept", With(kAllKeys, "COIN_ITEM", "4294967366"), 10, 70, {5, 12, 30}, 50},
        {"negative wraps as is", With(kAllKeys, "COIN_ITEM", "-1"), 10, -1, {5, 12, 30}, 50},
    };
    for (const Case& c : cases) {
        // The mapping writes to statics, so without this a case that stops early would see the
        // values of the case before it, not the built-in ones.
        test::Tunables::atStart().restore();
        logs.clear();
        EXPECT_EQ(AnalyticsManager::ApplyRemoteValues(Values(c.values)), c.applied) << c.label;
        EXPECT_EQ(Config::COIN_ITEM, c.coinItem) << c.label;
        EXPECT_EQ(Config::SHOW_SPIN_LEVELS, c.spinLevels) << c.label;
        // This key comes last in the mapping, so 50 shows that it ran to the end and 25 that it
        // stopped somewhere before.
        EXPECT_EQ(AdsManager::TIME_SHOWINTERTITIAL_NOT_SHOWINTERTITIAL, c.afterInter) << c.label;
        EXPECT_EQ(logs.count(engine::LogLevel::Info, "SHOW_RATE_LEVEL_UNIT: "),
                  c.applied == 10 ? 1 : 0)
            << c.label << ": closing lines only after a full mapping";
    }
}

TEST_F(AnalyticsManagerTest, RemoteValuesArriveAfterStartUp) {
    // Numbers stand unquoted here, unlike the texts in kAllKeys, so this also covers JSON numbers
    // passing through the service into the mapping.
    RemoteValues(R"({"COIN_ITEM": 70, "SHOW_X2_LEVEL": 5, "RATE_REWARD": 0,
        "SHOW_DAILY_REWARD_LEVEL": 9, "SHOW_RATE_LEVEL_UNIT": 6, "SHOW_SPIN_LEVELS": "10|19",
        "UNLIMIT_LIVE_LEVEL": 3, "MIN_LEVEL_NOT_SHOWINTERTITIAL": 1,
        "TIME_SHOWREWARD_NOT_SHOWINTERTITIAL": 20, "TIME_SHOWINTERTITIAL_NOT_SHOWINTERTITIAL": 30})");
    StartAnalytics();
    EXPECT_EQ(Config::COIN_ITEM, 50) << "built-in until the answers come";
    // The answers arrive with simulated time, so the new values can be expected only after this
    // run.
    Run(3.0);
    EXPECT_EQ(Config::COIN_ITEM, 70);
    EXPECT_EQ(AdsManager::TIME_SHOWINTERTITIAL_NOT_SHOWINTERTITIAL, 30);
    for (const char* line : {"start Init RemoteConfig", "Set Default finish",
                             "Fetch completed successfully!", "Remote data loaded and ready"})
        EXPECT_EQ(logs.count(engine::LogLevel::Info, line), 1) << line;
}

// No file is an ordinary empty fetch, said once; the error line is for fetches that failed.
TEST_F(AnalyticsManagerTest, FetchesWithoutValuesAreLoggedAndChangeNothing) {
    using services::FetchOutcome;
    constexpr const char* kError = "Fetch encountered an error.";
    constexpr const char* kEmpty = "no remote configuration (nothing in ";
    struct Case {
        const char* label;
        FetchOutcome outcome;
        const char* file;  // DATA/remote_config.json, or none
        // Log lines expected exactly once each; they may include lines that the common list below
        // does not hold.
        std::vector<const char*> lines;
        int problems;  // warnings and errors
    };
    // Holds a value other than the built-in 50, so a fetch that did not succeed but still applied
    // its data would be caught by the COIN_ITEM check.
    const char* some = R"({"COIN_ITEM": 70})";
    const Case cases[] = {
        {"no file", FetchOutcome::Success, nullptr, {"Fetch completed successfully!", kEmpty}, 0},
        {"an empty object",
         FetchOutcome::Success,
         "{}",
         {"Fetch completed successfully!", kEmpty},
         0},
        // An error line from each of the two fetches at start-up.
        {"a damaged file",
         FetchOutcome::Success,
         "{\"COIN_ITEM\": }",
         {kError, "Fetch failed for unknown reason"},
         2},
        {"throttled", FetchOutcome::Throttled, some, {kError, "Fetch throttled until 2026-"}, 0},
        {"a fetch error",
         FetchOutcome::Error,
         some,
         {kError, "Fetch failed for unknown reason"},
         0},
        {"cancelled", FetchOutcome::Cancelled, some, {"Fetch canceled."}, 0},
        {"pending",
         FetchOutcome::Pending,
         some,
         {"Fetch completed successfully!", "Latest Fetch call still pending."},
         0},
    };
    // Checked in every case, present or absent. "Remote data loaded" is in no case's list, so it
    // must stay out of the log throughout.
    const std::vector<const char*> all{kError, kEmpty, "Fetch completed successfully!",
                                       "Fetch canceled.", "Remote data loaded"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        AnalyticsManager::instance.reset();
        // Clears what the previous case wrote; removing a file that is not there is no error,
        // which the first case relies on.
        std::filesystem::remove(dir / "remote_config.json");
        if (c.file)
            RemoteValues(c.file);
        remote.simulation().outcome = c.outcome;
        logs.clear();
        AnalyticsManager* m = StartAnalytics();
        Run(3.0);
        for (const char* line : all) {
            const bool expected = std::find_if(c.lines.begin(), c.lines.end(), [&](const char* l) {
                                      // Compares the text. Comparing the two const char* directly
                                      // would compare addresses, which need not match for equal
                                      // literals.
                                      return std::string_view(l) == line;
                                  }) != c.lines.end();
            EXPECT_EQ(logs.count(engine::LogLevel::Info, line), expected ? 1 : 0) << line;
        }
        for (const char* line : c.lines)
            EXPECT_EQ(logs.count(engine::LogLevel::Info, line), 1) << line;
        EXPECT_EQ(logs.count(engine::LogLevel::Warning) + logs.errors(), c.problems);
        EXPECT_EQ(Config::COIN_ITEM, 50);
        engine::GameObject::destroy(m->gameObject());
        Frame();
    }
}

// The check for an existing instance happens while the component is being added: the newcomer's
// object is already marked destroyed with no frame in between, and the first manager remains the
// instance.
TEST_F(AnalyticsManagerTest, ASecondManagerRemovesItself) {
    AnalyticsManager* first = StartAnalytics();
    engine::GameObject* other = engine::GameObject::create("Other");
    other->addComponent<AnalyticsManager>();
    EXPECT_TRUE(other->destroyed());
    EXPECT_TRUE(AnalyticsManager::Instance() == first);
}

}  // namespace
}  // namespace game::testing
