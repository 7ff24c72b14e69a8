/*
 * Drives a simulated ad network through start-up, loading, showing and banners, and checks which
 * events come out and in what order. Tests move the simulation's clock by hand, so seconds of
 * advertising take no real time. Events arrive on a thread of the network's own unless the
 * settings turn that off, so they go into a locked recorder, and a test waits for them before it
 * looks. Work meant for the main loop takes a second path: it is queued and runs when the test
 * drains the queue.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/main_thread_queue.hpp"
#include "services/ads/ad_network.hpp"
#include "services/ads/banner_view.hpp"
#include "services/ads/interstitial_ad.hpp"
#include "services/ads/main_loop_executor.hpp"
#include "services/ads/rewarded_ad.hpp"
#include "tests/engine/process_state_guard.hpp"

namespace services {
namespace {

// Events as they arrive, with the thread they arrived on.
class Recorder {
public:
    void add(std::string event) {
        std::lock_guard lock(mutex_);
        // Both lists grow under one lock, so the event and the thread at the same index belong
        // together.
        events_.push_back(std::move(event));
        threads_.push_back(std::this_thread::get_id());
    }
    std::vector<std::string> events() const {
        std::lock_guard lock(mutex_);
        // Returns a copy, which the test can compare while the network's thread goes on adding.
        return events_;
    }
    std::vector<std::thread::id> threads() const {
        std::lock_guard lock(mutex_);
        return threads_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> events_;
    std::vector<std::thread::id> threads_;
};

// Times are in advanced seconds. An ad runs for 5 and closes itself 0.5 later, so the tests that
// advance 6 see it through to closed.
AdsSimulation Sim(bool thread = true) {
    AdsSimulation s;
    s.initLatency = 0.5;
    s.loadLatency = 1.0;
    s.adSeconds = 5.0;
    s.autoCloseAfter = 0.5;
    s.deterministic = true;
    s.eventThread = thread;
    s.rewardAmount = 10;
    s.rewardType = "coins";
    return s;
}

void Attach(RewardedAd& ad, Recorder& r) {
    ad.onAdLoaded() += [&r] { r.add("loaded"); };
    ad.onAdFailedToLoad() += [&r](const AdError& e) { r.add("failedToLoad:" + e.message); };
    ad.onAdOpening() += [&r] { r.add("opening"); };
    ad.onAdFailedToShow() += [&r](const AdError&) { r.add("failedToShow"); };
    ad.onAdClosed() += [&r] { r.add("closed"); };
    ad.onUserEarnedReward() += [&r](const Reward& rw) {
        r.add("earned:" + std::to_string(static_cast<int>(rw.amount)) + " " + rw.type);
    };
}

class AdNetworkTest : public ::testing::Test {
protected:
    void Run(double seconds, double step = 0.25) {
        // The small margin keeps rounding from adding a step: ten steps of 0.1 sum to just under
        // 1, which would let an eleventh through.
        for (double t = 0; t < seconds - 1e-9; t += step)
            net.advance(step);
        // Without this wait a test could look before the network's thread has delivered the events
        // of the last step.
        net.waitForEvents();
    }

    engine::test::ProcessStateGuard processState_;
    // Declared before net, which posts to it, so that it is built first and destroyed after it.
    engine::MainThreadQueue queue;
    AdNetwork net{Sim(), {{"Alpha", true}, {"Beta", false}}, queue};
    Recorder rec;
};

TEST_F(AdNetworkTest, InitialisationReportsEveryAdapterOnTheNetworksThread) {
    InitializationStatus got;
    std::thread::id where;
    net.initialize([&](const InitializationStatus& s) {
        got = s;
        where = std::this_thread::get_id();
    });
    Run(0.25);
    EXPECT_FALSE(net.initialized());
    Run(0.25);
    ASSERT_TRUE(net.initialized());
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got["Alpha"].state, AdapterState::Ready);
    EXPECT_EQ(got["Beta"].state, AdapterState::NotReady);
    EXPECT_NE(where, std::this_thread::get_id());
}

TEST_F(AdNetworkTest, ShowOutcomesRaiseTheirEventsInOrder) {
    struct Case {
        ShowOutcome outcome;
        std::vector<std::string> events;
        bool loadedAfter;
    };
    // An ad that fails to show is not used up and stays loaded; the other outcomes spend it. The
    // reward may also come after the close, or twice, so code that pays out can't count on one
    // earned event before closed.
    const Case cases[] = {
        {ShowOutcome::Watch, {"opening", "earned:10 coins", "closed"}, false},
        {ShowOutcome::CloseEarly, {"opening", "closed"}, false},
        {ShowOutcome::FailToShow, {"failedToShow"}, true},
        {ShowOutcome::ClosedBeforeReward, {"opening", "closed", "earned:10 coins"}, false},
        {ShowOutcome::RewardTwice,
         {"opening", "earned:10 coins", "earned:10 coins", "closed"},
         false},
    };
    for (const Case& c : cases) {
        Recorder r;
        RewardedAd ad(net, "unit");
        Attach(ad, r);
        ad.load(AdRequest{});
        Run(1.0);
        ASSERT_TRUE(ad.isLoaded());
        net.scriptShow(c.outcome);
        ad.show();
        Run(6.0);
        std::vector<std::string> expected{"loaded"};
        expected.insert(expected.end(), c.events.begin(), c.events.end());
        EXPECT_EQ(r.events(), expected) << static_cast<int>(c.outcome);
        EXPECT_EQ(ad.isLoaded(), c.loadedAfter) << static_cast<int>(c.outcome);
        EXPECT_FALSE(net.coversScreen());
        for (auto id : r.threads())
            EXPECT_NE(id, std::this_thread::get_id());
    }
}

TEST_F(AdNetworkTest, CountdownRunsInAdvancedTimeAndCloseBeforeItEndsPaysNothing) {
    RewardedAd ad(net, "unit");
    Attach(ad, rec);
    ad.load(AdRequest{});
    Run(1.0);
    ad.show();
    Run(2.0);
    auto fs = net.fullScreen();
    ASSERT_TRUE(fs.has_value());
    EXPECT_EQ(fs->kind, AdKind::Rewarded);
    EXPECT_DOUBLE_EQ(fs->remaining(), 3.0);
    net.pressClose();
    Run(5.0);
    EXPECT_EQ(rec.events(), (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST_F(AdNetworkTest, ViewerWhoWaitsForTheButtonIsRewardedAtTheCountdownsEnd) {
    AdsSimulation s = Sim();
    // A negative value keeps the ad from closing itself: 60 seconds on, it still waits for
    // pressClose.
    s.autoCloseAfter = -1;
    AdNetwork waiting(s, {}, queue);
    RewardedAd ad(waiting, "unit");
    Attach(ad, rec);
    ad.load(AdRequest{});
    waiting.advance(1.0);
    ad.show();
    waiting.advance(60.0);
    waiting.waitForEvents();
    EXPECT_TRUE(waiting.coversScreen());
    EXPECT_EQ(rec.events(), (std::vector<std::string>{"loaded", "opening", "earned:10 coins"}));
    waiting.pressClose();
    waiting.waitForEvents();
    EXPECT_EQ(rec.events().back(), "closed");
}

TEST_F(AdNetworkTest, FillRatePatternIsFixedInDeterministicMode) {
    struct Case {
        double rate;
        std::vector<bool> fills;
    };
    // The pattern is as if each load added the rate to a sum and filled on reaching 1: at 0.25
    // that is the fourth load, at 0.5 every second one.
    const Case cases[] = {
        {1.0, {true, true, true, true}},
        {0.0, {false, false, false, false}},
        {0.5, {false, true, false, true}},
        {0.25, {false, false, false, true}},
    };
    for (const Case& c : cases) {
        // Without the event thread the handlers run inside advance, so got needs no lock and the
        // test no wait.
        AdsSimulation s = Sim(false);
        s.fillRate = c.rate;
        AdNetwork n(s, {}, queue);
        InterstitialAd ad(n, "unit");
        std::vector<bool> got;
        ad.onAdLoaded() += [&] { got.push_back(true); };
        ad.onAdFailedToLoad() += [&](const AdError&) { got.push_back(false); };
        for (std::size_t i = 0; i < c.fills.size(); ++i) {
            ad.load(AdRequest{});
            n.advance(1.0);
        }
        EXPECT_EQ(got, c.fills) << c.rate;
        EXPECT_EQ(n.loadCount(AdKind::Interstitial), static_cast<int>(c.fills.size()));
    }
}

TEST_F(AdNetworkTest, LoadFailuresSayWhy) {
    RewardedAd noUnit(net, "");
    Attach(noUnit, rec);
    noUnit.load(AdRequest{});
    // Scripted after the first load and before the second, so the refusal meets noFill.
    net.scriptLoad(AdKind::Rewarded, false);
    Recorder r2;
    RewardedAd noFill(net, "unit");
    Attach(noFill, r2);
    noFill.load(AdRequest{});
    Run(1.0);
    EXPECT_EQ(rec.events(), (std::vector<std::string>{"failedToLoad:no ad unit id is configured"}));
    EXPECT_EQ(r2.events(), (std::vector<std::string>{"failedToLoad:No fill"}));
}

TEST_F(AdNetworkTest, ShowingWhatHasNotLoadedOrWhileAnotherAdPlaysFails) {
    RewardedAd first(net, "a");
    RewardedAd second(net, "b");
    Recorder r2;
    Attach(first, rec);
    Attach(second, r2);
    first.show();
    Run(0.25);
    EXPECT_EQ(rec.events(), (std::vector<std::string>{"failedToShow"}));
    first.load(AdRequest{});
    second.load(AdRequest{});
    Run(1.0);
    first.show();
    // The first ad still covers the screen, so this fails, but the second ad is not spent and
    // stays loaded.
    second.show();
    Run(0.25);
    EXPECT_EQ(r2.events(), (std::vector<std::string>{"loaded", "failedToShow"}));
    EXPECT_TRUE(second.isLoaded());
}

TEST_F(AdNetworkTest, ADestroyedAdHearsNothingMore) {
    auto ad = std::make_unique<InterstitialAd>(net, "unit");
    ad->onAdLoaded() += [this] { rec.add("loaded"); };
    ad->load(AdRequest{});
    // The load is under way and would finish after one second; destroying the ad cuts it off from
    // that result.
    ad->destroy();
    Run(2.0);
    EXPECT_TRUE(rec.events().empty());
    EXPECT_FALSE(ad->isLoaded());
}

TEST_F(AdNetworkTest, CoverListenerRunsOnTheMainLoopAheadOfTheClosedWork) {
    std::vector<std::string> mainOrder;
    net.setCoverListener(
        [&](bool covering) { mainOrder.push_back(covering ? "cover" : "uncover"); });
    InterstitialAd ad(net, "unit");
    // The handler runs on the network's thread, so it touches mainOrder only through the executor.
    // The posted work runs when this test drains the queue, which keeps the vector on one thread.
    ad.onAdClosed() += [&] { net.executor().post([&] { mainOrder.push_back("closed work"); }); };
    ad.load(AdRequest{});
    Run(1.0);
    ad.show();
    EXPECT_TRUE(mainOrder.empty()) << "never inside the show";
    queue.drain();
    EXPECT_EQ(mainOrder, (std::vector<std::string>{"cover"}));
    Run(6.0);
    queue.drain();
    // The uncover is queued ahead of the closed work, so that work finds the screen already free.
    EXPECT_EQ(mainOrder, (std::vector<std::string>{"cover", "uncover", "closed work"}));
}

TEST_F(AdNetworkTest, BannersAreVisibleFromCreationAndListedUntilDestroyed) {
    BannerView a(net, "a", kStandardBanner, AdPosition::Bottom);
    BannerView b(net, "b", AdSize{320, 50}, AdPosition::Bottom);
    a.hide();
    a.onAdLoaded() += [this] { rec.add("a loaded"); };
    a.onAdOpened() += [this] { rec.add("a opened"); };
    a.onAdClosed() += [this] { rec.add("a closed"); };
    a.load(AdRequest{});
    b.load(AdRequest{});
    auto list = net.banners();
    ASSERT_EQ(list.size(), 2u);
    // The list follows creation order, so index 0 is a. A hidden banner is still listed and still
    // loads.
    EXPECT_FALSE(list[0].visible);
    EXPECT_TRUE(list[1].visible);
    EXPECT_FALSE(list[1].loaded);
    Run(1.0);
    list = net.banners();
    EXPECT_TRUE(list[0].loaded && list[1].loaded);
    a.click();  // hidden: nothing to tap
    a.show();
    a.click();
    Run(0.25);
    EXPECT_EQ(rec.events(), (std::vector<std::string>{"a loaded", "a opened", "a closed"}));
    b.destroy();
    list = net.banners();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].unitId, "a");
    EXPECT_EQ(list[0].size, kStandardBanner);
}

TEST(MainLoopExecutorTest, PostsWaitForTheNextDrainInOrder) {
    engine::MainThreadQueue queue;
    MainLoopExecutor executor(queue);
    std::vector<int> ran;
    executor.post([&] {
        ran.push_back(1);
        // Posted from inside a running drain, this waits for the next one. Running it in the same
        // drain would let work that keeps posting itself hold up the loop for ever.
        executor.post([&] { ran.push_back(3); });
    });
    executor.post([&] { ran.push_back(2); });
    EXPECT_TRUE(ran.empty());
    queue.drain();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    queue.drain();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace services
