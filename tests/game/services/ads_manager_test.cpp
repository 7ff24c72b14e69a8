/*
 * Runs AdsManager against a simulated ad network and checks when ads may show, which callbacks run
 * and in what order, and what reaches the logs and analytics. A test starts the manager with
 * StartAds, scripts a load or show outcome on net, advances frames with Run or Frame, then reads
 * back Calls, logs, Events and the manager's timestamps. Scripted load results have to be set
 * before StartAds, because the first loads begin there. Pacing depends on Config::currentScene and
 * the last-show timestamps, so tests set these before requesting an ad.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "services/ads/interstitial_ad.hpp"
#include "tests/game/services/services_fixture.hpp"

namespace game::testing {
namespace {

using State = AdsManager::ADS_CALLBACK_STATE;
using RewardFor = AnalyticsManager::RewardFor;

// Callback calls in order, each checked to be on the test's (main) thread.
struct Calls {
    std::vector<std::string> seen;
    // Taken when the object is built, so a Calls must be created on the test's own thread for the
    // comparison to mean anything.
    std::thread::id main = std::this_thread::get_id();
    bool offMain = false;

    // The returned callback holds a pointer to this object, so the Calls must outlive any show
    // that may still answer. Any state other than SUCCESS is recorded as FAIL.
    AdsManager::StateCallback reward(std::string who = "reward") {
        return [this, who](State s) {
            offMain |= std::this_thread::get_id() != main;
            seen.push_back(who + (s == State::SUCCESS ? ":SUCCESS" : ":FAIL"));
        };
    }
    std::function<void()> closed(std::string who = "closed") {
        return [this, who] {
            offMain |= std::this_thread::get_id() != main;
            seen.push_back(who);
        };
    }
};

class AdsManagerTest : public ServicesFixture {};

TEST_F(AdsManagerTest, StartUpConfiguresTheNetworkAndLoadsEveryAd) {
    AdsManager* m = StartAds();
    EXPECT_TRUE(net.appPauseOnBackground());
    EXPECT_EQ(net.requestConfiguration().childDirected,
              services::ChildDirectedTreatment::Unspecified);
    EXPECT_EQ(net.requestConfiguration().testDeviceIds, adsConfig.testDeviceIds);
    EXPECT_EQ(m->interstitialAd->unitId(), "test/interstitial");
    EXPECT_TRUE(m->interstitialAd->isLoaded());
    EXPECT_TRUE(m->IsRewardAd_Loaded());
    EXPECT_TRUE(m->IsBannerAd_Loaded());
    // Both adapters get a log line, whether they came up or not; one that is not ready does not
    // stop the ads from loading.
    EXPECT_EQ(logs.count(engine::LogLevel::Info, "Adapter: Alpha is initialized."), 1);
    EXPECT_EQ(logs.count(engine::LogLevel::Info, "Adapter: Beta not ready."), 1);
}

// Checks the level gate and the two time gates together. All comparisons are strict: scene 1 is
// denied and 2 passes, 20 s after a reward is denied and 21 s passes, 25 s after an interstitial
// is denied and 26 s passes.
TEST_F(AdsManagerTest, PacingGates) {
    AdsManager* m = StartAds();
    struct Case {
        const char* label;
        int scene;
        std::int64_t sinceReward;  // 0: never
        std::int64_t sinceInter;   // 0: never
        bool allowed;
    };
    const Case cases[] = {
        {"first request after install", 2, 0, 0, true},
        {"at the lowest level", 1, 0, 0, false},
        {"below it", 0, 0, 0, false},
        {"reward 20 s ago: equal is denied", 2, 20, 0, false},
        {"reward 21 s ago", 2, 21, 0, true},
        {"reward 5 s ago", 2, 5, 0, false},
        {"interstitial 25 s ago: equal is denied", 2, 0, 25, false},
        {"interstitial 26 s ago", 2, 0, 26, true},
        {"both recent", 5, 3, 3, false},
    };
    for (const Case& c : cases) {
        Config::currentScene = c.scene;
        // One reading of the clock is back-dated for both stamps, so an age of 20 gives exactly
        // now - 20 and the boundary cases need no waiting.
        const std::int64_t now = Config::GetTimeStamp();
        m->timeLastShowReward = c.sinceReward ? now - c.sinceReward : 0;
        m->timeLastShowIntertitial = c.sinceInter ? now - c.sinceInter : 0;
        logs.clear();
        EXPECT_EQ(m->isInterstititalAds_Avaiable(), c.allowed) << c.label;
        // A refusal logs exactly one line and a permitted request none. The log is cleared for
        // each case, so the counts do not add up across the table.
        EXPECT_EQ(logs.count(engine::LogLevel::Info, "NOT Show InterstitialAd"), c.allowed ? 0 : 1)
            << c.label;
    }
}

TEST_F(AdsManagerTest, InterstitialShowsReportsAndCallsBackWhenClosed) {
    StartAnalytics();
    AdsManager* m = StartAds();
    Config::currentScene = 6;
    Calls calls;
    // Start-up has already loaded an interstitial, so the reload after closing is measured against
    // this baseline instead of zero.
    const int loads = net.loadCount(services::AdKind::Interstitial);
    m->ShowInterstitialAd_CallBack(calls.reward("inter"));
    // When an ad really goes up, the callback waits for it to close and must not run inside the
    // call.
    EXPECT_TRUE(calls.seen.empty());
    Run(2.0);
    EXPECT_TRUE(net.coversScreen());
    // Moves the timestamp clock by 3 s while the ad covers the screen. The stamp is later expected
    // to be kNow + 3, which shows it is taken after the wait and not when the ad opens; the
    // seconds passed to Run do not count towards it.
    Wait(3);
    Run(4.0);
    EXPECT_EQ(calls.seen, std::vector<std::string>{"inter:SUCCESS"});
    EXPECT_FALSE(calls.offMain);
    EXPECT_EQ(m->timeLastShowIntertitial, kNow + 3);
    EXPECT_EQ(net.loadCount(services::AdKind::Interstitial), loads + 1);
    const auto events = Events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["name"], "Ads_Inter");
    EXPECT_EQ(events.back()["params"]["CurentLevel"], 6);
    // Right after, the 25 s gate is shut: the answer comes inside the call.
    m->ShowInterstitialAd_CallBack(calls.reward("again"));
    // SUCCESS tells the caller to carry on, not that an ad was seen: here the pacing gate refused
    // the request and the answer is the same.
    EXPECT_EQ(calls.seen.back(), "again:SUCCESS");
}

// A rewarded ad already on screen blocks the interstitial even though the pacing gates are open.
// The caller must still get its answer or the game would stay stuck at the break.
TEST_F(AdsManagerTest, InterstitialThatCannotShowStillAnswers) {
    AdsManager* m = StartAds();
    Config::currentScene = 3;
    Calls calls;
    m->ShowRewardAd_CallBack(RewardFor::Spin, calls.reward(), calls.closed());
    Run(1.0);
    ASSERT_TRUE(net.coversScreen());
    m->ShowInterstitialAd_CallBack(calls.reward("inter"));
    EXPECT_TRUE(calls.seen.empty());
    // The network's refusal comes back through the main loop, so the answer needs one frame,
    // unlike a pacing refusal, which answers inside the call.
    Frame();
    EXPECT_EQ(calls.seen, std::vector<std::string>{"inter:SUCCESS"});
    EXPECT_TRUE(m->interstitialAd->isLoaded()) << "kept for the next break";
}

TEST_F(AdsManagerTest, InterstitialStillLoadingAnswersAtOnceAndLoadsAgain) {
    // Makes the start-up load fail, so the manager holds no interstitial when the request comes.
    net.scriptLoad(services::AdKind::Interstitial, false);
    AdsManager* m = StartAds();
    Config::currentScene = 3;
    ASSERT_FALSE(m->interstitialAd->isLoaded());
    Calls calls;
    const int loads = net.loadCount(services::AdKind::Interstitial);
    logs.clear();
    m->ShowInterstitialAd_CallBack(calls.reward());
    EXPECT_EQ(calls.seen, std::vector<std::string>{"reward:SUCCESS"});
    EXPECT_EQ(net.loadCount(services::AdKind::Interstitial), loads + 1);
    // The pacing gate was open, so its refusal line must be absent; the answer came from the
    // branch for an ad that is not loaded.
    EXPECT_EQ(logs.count(engine::LogLevel::Info, "NOT Show InterstitialAd"), 0);
}

// Plays one rewarded ad per scripted outcome on the same manager and checks callback order,
// timestamp and analytics. A reward that arrives after the close still counts, while closing early
// yields only the closed callback.
TEST_F(AdsManagerTest, RewardedOutcomesReachTheLatestCallbacksOnTheMainLoop) {
    StartAnalytics();
    AdsManager* m = StartAds();
    Config::currentScene = 4;
    struct Case {
        services::ShowOutcome outcome;
        std::vector<std::string> calls;
        // Stands for two effects that go together: timeLastShowReward is stamped and Ads_Rewarded
        // is sent.
        bool rewardLogged;
    };
    const Case cases[] = {
        {services::ShowOutcome::Watch, {"reward:SUCCESS", "closed"}, true},
        {services::ShowOutcome::CloseEarly, {"closed"}, false},
        {services::ShowOutcome::FailToShow, {"reward:FAIL"}, false},
        {services::ShowOutcome::ClosedBeforeReward, {"closed", "reward:SUCCESS"}, true},
        // A second earned-reward event for the same show grants nothing.
        {services::ShowOutcome::RewardTwice, {"reward:SUCCESS", "closed"}, true},
    };
    for (const Case& c : cases) {
        Run(1.5);  // the ad closed last time is loaded again
        ASSERT_TRUE(m->IsRewardAd_Loaded()) << static_cast<int>(c.outcome);
        // Events accumulate over the whole test, so the count taken here marks where this case's
        // own events begin.
        const auto before = Events().size();
        // Without this reset, the stamp left by an earlier rewarded case would hide whether an
        // unrewarded one wrongly sets it.
        m->timeLastShowReward = 0;
        Calls calls;
        net.scriptShow(c.outcome);
        m->ShowRewardAd_CallBack(RewardFor::SkipLevel, calls.reward(), calls.closed());
        Run(7.0);
        EXPECT_EQ(calls.seen, c.calls) << static_cast<int>(c.outcome);
        EXPECT_FALSE(calls.offMain);
        EXPECT_EQ(m->timeLastShowReward, c.rewardLogged ? kNow : 0);
        std::vector<std::string> names;
        for (std::size_t i = before; i < Events().size(); ++i)
            names.push_back(Events()[i]["name"]);
        // Ads_Reward is sent for every request, even one that then fails to show; Ads_Rewarded
        // follows only when the reward is granted. Watch therefore gives both names and CloseEarly
        // only the first.
        std::vector<std::string> expected{"Ads_Reward"};
        if (c.rewardLogged)
            expected.push_back("Ads_Rewarded");
        EXPECT_EQ(names, expected) << static_cast<int>(c.outcome);
        if (c.outcome == services::ShowOutcome::FailToShow) {
            EXPECT_TRUE(m->IsRewardAd_Loaded()) << "the same ad can be shown again";
        }
    }
    const auto events = Events();
    const auto reward = std::find_if(events.begin(), events.end(),
                                     [](const auto& e) { return e["name"] == "Ads_Reward"; });
    ASSERT_NE(reward, events.end());
    EXPECT_EQ((*reward)["params"],
              nlohmann::json::parse(R"({"CurentLevel": 4, "RewardFor": "SkipLevel"})"));
}

// With no rewarded ad loaded, the player gets a toast and the closed callback, a new load starts
// and no reward is given. The second case passes a null closed callback, which has to be
// tolerated.
TEST_F(AdsManagerTest, NoAdReadyTakesTheUnavailablePath) {
    struct Case {
        bool withClosed;
        std::vector<std::string> calls;
    };
    const Case cases[] = {{true, {"closed"}}, {false, {}}};
    for (const Case& c : cases) {
        net.scriptLoad(services::AdKind::Rewarded, false);
        AdsManager* m = StartAds();
        auto toast = engine::GameObject::create("Toast")->addComponent<Toast>();
        ASSERT_FALSE(m->IsRewardAd_Loaded());
        const int loads = net.loadCount(services::AdKind::Rewarded);
        Calls calls;
        m->ShowRewardAd_CallBack(RewardFor::AddCoin, calls.reward(),
                                 c.withClosed ? calls.closed() : nullptr);
        EXPECT_TRUE(calls.seen.empty()) << "nothing inside the call";
        EXPECT_TRUE(toast->message().empty());
        // The closed callback and the toast are both put off to the next frame, so callers never
        // see them run inside their own request.
        Frame();
        EXPECT_EQ(calls.seen, c.calls);
        EXPECT_EQ(toast->message(), "Video Ads are unavailable\nat the moment");
        EXPECT_EQ(net.loadCount(services::AdKind::Rewarded), loads + 1);
        Run(7.0);
        EXPECT_EQ(calls.seen, c.calls) << "the reward callback is never called";
        // The manager and toast are removed and a frame is run, so the next case works with a
        // fresh pair.
        engine::GameObject::destroy(m->gameObject());
        engine::GameObject::destroy(toast->gameObject());
        Frame();
    }
}

// The manager keeps one set of reward callbacks, not one per show. A second request replaces the
// first set, so the events of the ad already on screen go to the second caller.
TEST_F(AdsManagerTest, OnlyTheLatestRequestsCallbacksRun) {
    AdsManager* m = StartAds();
    Calls first;
    Calls second;
    m->ShowRewardAd_CallBack(RewardFor::Spin, first.reward(), first.closed());
    Run(1.0);
    m->ShowRewardAd_CallBack(RewardFor::SpinMore, second.reward(), second.closed());
    Run(7.0);
    EXPECT_TRUE(first.seen.empty());
    // The second show fails (an ad is already up); the first ad's reward and close follow.
    EXPECT_EQ(second.seen, (std::vector<std::string>{"reward:FAIL", "reward:SUCCESS", "closed"}));
}

TEST_F(AdsManagerTest, BeforeInitialisationNothingIsShown) {
    services::AdsSimulation slow = TestSimulation();
    // Far longer than the frames run below, so initialisation stays unfinished for the whole test.
    slow.initLatency = 100.0;
    services::AdNetwork pending(slow, {}, app.mainThread());
    ServiceHub::set({&pending, &adsConfig, &analytics, &remote});
    AdsManager* m = engine::GameObject::create("AdsManager")->addComponent<AdsManager>();
    Frame();
    Config::currentScene = 5;
    Calls calls;
    m->ShowInterstitialAd_CallBack(calls.reward("inter"));
    EXPECT_EQ(calls.seen, std::vector<std::string>{"inter:SUCCESS"});
    EXPECT_EQ(pending.loadCount(services::AdKind::Interstitial), 0);
    m->ShowBannerAd();
    m->HideBannerAd();
    EXPECT_TRUE(pending.banners().empty());
    m->ShowRewardAd_CallBack(RewardFor::Revive, calls.reward(), calls.closed());
    Frame();
    EXPECT_EQ(calls.seen, (std::vector<std::string>{"inter:SUCCESS", "closed"}));
    EXPECT_EQ(pending.loadCount(services::AdKind::Rewarded), 1) << "loaded ahead of init";
    // The manager has to go before pending, the local network it uses, leaves scope; the hub is
    // then pointed back at the fixture's network.
    engine::GameObject::destroy(m->gameObject());
    Frame();
    ServiceHub::set({&net, &adsConfig, &analytics, &remote});
}

TEST_F(AdsManagerTest, BannerFlags) {
    AdsManager* m = StartAds();
    // This is a copy of the banner list, so it must be fetched again after each call to see
    // changed flags.
    auto banners = net.banners();
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_FALSE(banners[0].visible) << "the first banner waits for ShowBannerAd";
    EXPECT_TRUE(banners[0].loaded);
    EXPECT_EQ(banners[0].size, services::kStandardBanner);
    EXPECT_EQ(banners[0].position, services::AdPosition::Bottom);
    EXPECT_TRUE(m->IsBannerAd_Loaded());

    m->Init_Banner2();
    Run(1.0);
    banners = net.banners();
    ASSERT_EQ(banners.size(), 2u);
    EXPECT_TRUE(banners[1].visible && banners[1].loaded) << "the second shows once loaded";
    EXPECT_EQ(banners[1].unitId, "test/banner") << "same id as the first by default";

    struct Step {
        void (AdsManager::*call)();
        bool first;
        bool second;
    };
    // The steps build on each other, so their order matters. From first hidden and second shown,
    // ShowBannerAd gives true, true; HideBanner2Ad then changes only the second flag, giving true,
    // false.
    const Step steps[] = {
        {&AdsManager::ShowBannerAd, true, true},
        {&AdsManager::HideBanner2Ad, true, false},
        {&AdsManager::HideBannerAd, false, false},
        {&AdsManager::ShowBanner2Ad, false, true},
    };
    for (const Step& s : steps) {
        (m->*s.call)();
        banners = net.banners();
        EXPECT_EQ(banners[0].visible, s.first);
        EXPECT_EQ(banners[1].visible, s.second);
    }
    // One call removes both banners, not just the first.
    m->DestroyBanner();
    EXPECT_TRUE(net.banners().empty());
}

// Destroying the manager while its rewarded ad is up must cut off the callbacks. The 7 s that
// follow are enough for the reward and close to arrive in the other tests, so silence here is
// meaningful.
TEST_F(AdsManagerTest, AManagerDestroyedMidShowHearsNothing) {
    AdsManager* m = StartAds();
    Calls calls;
    m->ShowRewardAd_CallBack(RewardFor::Gifts, calls.reward(), calls.closed());
    Run(1.0);
    engine::GameObject::destroy(m->gameObject());
    Run(7.0);
    EXPECT_TRUE(calls.seen.empty());
    EXPECT_TRUE(net.banners().empty()) << "its banners go with it";
}

}  // namespace
}  // namespace game::testing
