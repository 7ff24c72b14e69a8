/*
 * Plays rewarded ads and banners through the ads manager and checks what the overlay publishes
 * about them: the cover, its close button, the countdown and the banner strips. The tests ask the
 * manager for an ad, let the fixture's frames of 0.25 s pass and then read the overlay's fields.
 * While the cover is up the overlay also holds the engine's game time, which is global and
 * separate from the time scale. Several tests therefore check that the hold ends with the ad and
 * that the scale stays the game's own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/ads/banner_view.hpp"
#include "tests/game/services/services_fixture.hpp"

namespace game::testing {
namespace {

class AdOverlayTest : public ServicesFixture {
protected:
    // The overlay exists before the ads are started. The strip size expected further down, 640 by
    // 100, holds for the density set here.
    void SetUp() override {
        overlay = engine::GameObject::create("AdOverlay")->addComponent<AdOverlay>();
        overlay->density = 2.0f;
        ads = StartAds();
    }

    AdOverlay* overlay = nullptr;
    AdsManager* ads = nullptr;
};

TEST_F(AdOverlayTest, CoverCountsDownAndHoldsGameTimeUntilTheAdGoes) {
    // A scale that is neither 0 nor 1 shows whether the overlay pauses by changing it or resets it
    // afterwards.
    engine::Time::setTimeScale(0.75f);
    // Starts as true, so the test also fails when the closed callback never runs.
    bool heldInClosed = true;
    bool paid = false;
    ads->ShowRewardAd_CallBack(
        AnalyticsManager::RewardFor::Revive,
        [&](AdsManager::ADS_CALLBACK_STATE s) {
            paid = s == AdsManager::ADS_CALLBACK_STATE::SUCCESS;
        },
        [&] { heldInClosed = engine::Time::held(); });
    struct Point {
        double at;
        bool cover;
        int countdown;
    };
    // The countdown is the rest of 5 s rounded up: 4.75 s are left at 0.25 s and show as 5, 0.25 s
    // are left at 4.75 s and show as 1. At 5.25 s the reward is earned but the cover is still up.
    const Point points[] = {
        {0.25, true, 5}, {1.0, true, 4},  {2.0, true, 3},
        {4.75, true, 1}, {5.25, true, 0}, {6.0, false, 0},
    };
    double t = 0.0;
    for (const Point& p : points) {
        // The points are multiples of the 0.25 s frame, so the loop lands on them: one frame to
        // the first, three more to the second.
        while (t < p.at - 1e-9) {
            Frame();
            t += 0.25;
        }
        EXPECT_EQ(overlay->coverVisible, p.cover) << p.at;
        EXPECT_EQ(overlay->closeButtonVisible, p.cover) << p.at;
        EXPECT_EQ(overlay->countdownSeconds, p.countdown) << p.at;
        EXPECT_EQ(engine::Time::held(), p.cover) << p.at;
        EXPECT_EQ(overlay->gamePausedByAd(), p.cover) << p.at;
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.75f) << p.at << ": the scale is the game's";
    }
    EXPECT_TRUE(paid);
    EXPECT_FALSE(heldInClosed) << "game time is back before the closed callback";
}

// Opened from the pause screen (scale 0); the reward resumes the game while the ad is still up.
TEST_F(AdOverlayTest, AGameResumedUnderTheCoverRunsOnceTheAdGoes) {
    engine::Time::setTimeScale(0.0f);
    ads->ShowRewardAd_CallBack(AnalyticsManager::RewardFor::SkipLevel,
                               [](AdsManager::ADS_CALLBACK_STATE s) {
                                   if (s == AdsManager::ADS_CALLBACK_STATE::SUCCESS)
                                       engine::Time::setTimeScale(1.0f);
                               });
    // Between the end of the countdown at 5 s and the closing of the cover, so the reward callback
    // has already set the scale to 1.
    Run(5.25);
    ASSERT_TRUE(overlay->coverVisible);
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "paid before the viewer closes";
    // The scale is 1 by now, so it can only be the hold that keeps game time from moving in the
    // next frame.
    const double under = engine::Time::time();
    Frame();
    EXPECT_EQ(engine::Time::time(), under) << "nothing moves under the cover";
    Run(1.0);
    ASSERT_FALSE(overlay->coverVisible);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "not the 0 the ad found";
    const double after = engine::Time::time();
    Frame();
    EXPECT_GT(engine::Time::time(), after);
}

TEST_F(AdOverlayTest, AnOverlayGoneMidAdLetsGoOfGameTime) {
    ads->ShowRewardAd_CallBack(AnalyticsManager::RewardFor::AddCoin,
                               [](AdsManager::ADS_CALLBACK_STATE) {});
    Run(1.0);
    ASSERT_TRUE(engine::Time::held());
    // Removed while it holds game time. Nothing else in this test would give the hold back, and
    // the game would stay frozen.
    engine::GameObject::destroy(overlay->gameObject());
    Frame();
    EXPECT_FALSE(engine::Time::held());
}

TEST_F(AdOverlayTest, ClosingEarlyPaysNothing) {
    bool paid = false;
    bool closed = false;
    // The reward callback sets paid whatever state it is given, so a failure reported through it
    // would fail this test too.
    ads->ShowRewardAd_CallBack(
        AnalyticsManager::RewardFor::AddCoin, [&](AdsManager::ADS_CALLBACK_STATE) { paid = true; },
        [&] { closed = true; });
    Run(2.0);
    ASSERT_TRUE(overlay->coverVisible);
    EXPECT_TRUE(overlay->coverIsRewarded);
    // Pressed at 2 s, well before the countdown ends at 5 s.
    overlay->PressClose();
    Run(1.0);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(paid);
    EXPECT_FALSE(overlay->coverVisible);
    EXPECT_FALSE(engine::Time::held());
}

TEST_F(AdOverlayTest, BannerStripsFollowTheLoadedVisibleBanners) {
    EXPECT_TRUE(overlay->banners.empty()) << "the first banner starts hidden";
    ads->ShowBannerAd();
    Frame();
    ASSERT_EQ(overlay->banners.size(), 1u);
    EXPECT_FLOAT_EQ(overlay->banners[0].width, 640.0f);
    EXPECT_FLOAT_EQ(overlay->banners[0].height, 100.0f);
    EXPECT_TRUE(overlay->banners[0].bottom);
    ads->Init_Banner2();
    Frame();
    EXPECT_EQ(overlay->banners.size(), 1u) << "not before it has loaded";
    Run(1.0);
    EXPECT_EQ(overlay->banners.size(), 2u);
    // Hides the first banner alone; the second one's strip stays.
    ads->HideBannerAd();
    Frame();
    EXPECT_EQ(overlay->banners.size(), 1u);
}

}  // namespace
}  // namespace game::testing
