/*
 * Drives a level's manager through whole play sessions and checks what it leaves behind. A test
 * first sets stored state and starts the services it needs, then enters a scene, because the
 * manager reads its starting values as the level opens. It then acts through buttons, events or
 * direct calls and steps frames by hand, so each delay is exact. Results are read from the
 * manager's fields, from Config, from the active scene and from the static end record, which
 * outlives the scene that wrote it. The pure formatting and star helpers are checked first,
 * without a scene.
 */
#include "game/level/stickman_manager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/time.hpp"
#include "engine/settings/settings.hpp"
#include "game/data/config.hpp"
#include "game/data/level_data.hpp"
#include "kit/events/engine_event.hpp"
#include "kit/events/points_event.hpp"
#include "kit/sound/sound_manager.hpp"
#include "services/ads/ad_network.hpp"
#include "services/ads/banner_view.hpp"
#include "tests/engine/core/log_capture.hpp"
#include "tests/game/level/session_fixture.hpp"

namespace game {
namespace {

using kit::EngineEventType;

// Presses a button by invoking its click event directly. The assert returns from this helper
// alone, so a missing button fails the test without a null dereference, but the calling test
// carries on.
void Click(const engine::Ref<StickmanManager::Button>& b) {
    ASSERT_TRUE(b) << "the HUD wired this button";
    b->onClick().invoke();
}

class StickmanManagerTest : public testing::SessionFixture {
protected:
    // Counts exact matches in the recorded event names, so "Lv_5_S" does not match "Lv_5_W". The
    // list is fetched again on each call.
    int Count(const std::string& event) const {
        const auto names = EventNames();
        return static_cast<int>(std::count(names.begin(), names.end(), event));
    }
};

// ---- pure parts ------------------------------------------------------------------------------

TEST(StickmanManagerFormat, TimerTextIsMinutesSecondsHundredths) {
    struct Case {
        float seconds;
        const char* text;
    };
    // 3725.5 s is 62 minutes and 5.5 seconds; the 62 wraps to 02. A negative time shows as zero
    // instead of carrying a sign.
    const Case cases[] = {
        {0.0f, "00:00:00"},     {0.999f, "00:00:99"},   // cut, not rounded up
        {45.67f, "00:45:67"},   {61.257f, "01:01:25"},  // a float just below .67 still shows 67
        {3599.99f, "59:59:99"}, {3600.0f, "00:00:00"},  // minutes wrap after 59
        {3725.5f, "02:05:50"},  {-3.0f, "00:00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StickmanManager::FormatTimer(c.seconds), c.text) << c.seconds;
}

// A star is earned for each entry that is 0 or greater than the run's time. The reward is then
// picked by the number of stars, not summed over them.
TEST(StickmanManagerFormat, StarsCountZeroEntriesAndStrictlyBeatenTimes) {
    LevelData data;
    data.level = 5;
    data.times = {0, 60, 30};
    data.rewards = {10, 20, 30};
    struct Case {
        float time;
        int stars;
        int reward;
    };
    // At 45 s the 0 entry counts and 45 < 60 holds, but 45 < 30 does not: 2 stars, so the second
    // reward, 20. At exactly 30 s the last entry is a tie and still gives 2.
    const Case cases[] = {
        {45.0f, 2, 20}, {20.0f, 3, 30}, {30.0f, 2, 20}, {60.0f, 1, 10}, {500.0f, 1, 10},
    };
    for (const Case& c : cases) {
        const int stars = StickmanManager::CountStars(data, c.time);
        EXPECT_EQ(stars, c.stars) << c.time;
        EXPECT_EQ(StickmanManager::StarReward(data, stars), c.reward) << c.time;
    }
    // Without a 0 entry no star is free: 90 s beats neither 60 nor 30. This is how a finished
    // level can end with 0 stars.
    data.times = {60, 30};
    EXPECT_EQ(StickmanManager::CountStars(data, 90.0f), 0);
    EXPECT_EQ(StickmanManager::StarReward(data, 0), 0) << "no star, no star reward";
    // Two stars need a second reward, but the row now holds one. The lookup must log an error and
    // return 0 instead of reading past the end.
    data.rewards = {4};
    // The error is expected, so it is kept off the console while the capture still receives it.
    // The switch is static, so it has to be turned back on for the tests that follow.
    engine::Log::setStderr(false);
    engine::test::LogCapture logs;
    EXPECT_EQ(StickmanManager::StarReward(data, 2), 0) << "a short row pays nothing";
    EXPECT_EQ(logs.errors("level 5 earned 2 stars"), 1);
    engine::Log::setStderr(true);
}

TEST(StickmanManagerFormat, LevelNumberIsTheNumberAfterTheSpace) {
    EXPECT_EQ(StickmanManager::LevelNumberOf("Level 7"), 7);
    EXPECT_EQ(StickmanManager::LevelNumberOf("Level 12"), 12);
    // The whole rest of the name must be a number: "Level " has nothing after the space, "Level
    // 7b" has a trailing letter and "Kit Sandbox" has a space but no digits.
    for (const char* bad : {"Main", "Level ", "Level 7b", "Kit Sandbox", ""})
        EXPECT_EQ(StickmanManager::LevelNumberOf(bad), std::nullopt) << bad;
}

// ---- start and timer -------------------------------------------------------------------------

TEST_F(StickmanManagerTest, StartReadsLivesLevelAndReportsIt) {
    StartAnalytics();
    // Must be set before the level is entered, since the manager takes its own copy of the lives
    // when it starts.
    Config::currentLives = 3;
    StickmanManager* m = Enter("Level 5");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(engine::Time::targetFrameRate(), 300);
    EXPECT_EQ(m->lives, 3);
    EXPECT_EQ(m->level, 5);
    EXPECT_EQ(m->txtLevelName->text(), "Level 5");
    EXPECT_FLOAT_EQ(m->startZoom, kStartZoom);
    EXPECT_EQ(Count("Lv_5_S"), 1);
}

TEST_F(StickmanManagerTest, ReplayModeTakesTheLevelFromProgress) {
    // With maxLevel set, the scene name no longer decides the level. The scene is "Level 5", yet
    // the level becomes 8 from currentScene, and the title shows 8 + 1 = 9.
    Config::currentScene = 8;
    Config::maxLevel = true;
    StickmanManager* m = Enter("Level 5");
    EXPECT_EQ(m->level, 8);
    EXPECT_EQ(m->txtLevelName->text(), "Level 9");
}

TEST_F(StickmanManagerTest, TimerWaitsForInputAndStandsStillWhilePaused) {
    StickmanManager* m = Enter("Level 5");
    // Ten seconds pass without LevelStart, so the clock must not have moved.
    Run(10.0);
    EXPECT_EQ(m->elapsedTime, 0.0f);
    EXPECT_EQ(m->txtTimer->text(), "00:00:00");

    m->LevelStart();
    Run(1.0);
    EXPECT_FLOAT_EQ(m->elapsedTime, 1.0f);
    // The event is a toggle, not a "pause on" command: sending it a second time would resume the
    // level.
    kit::EngineEvent::trigger(EngineEventType::TogglePause);
    EXPECT_TRUE(m->paused);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(m->hud->pauseScreenActive());
    // These 2 s pass at time scale 0 and must add nothing. The final 1.5 s is the 1.0 before the
    // pause plus the 0.5 after it.
    Run(2.0);
    EXPECT_FLOAT_EQ(m->elapsedTime, 1.0f);
    Click(m->btnClosePause);
    EXPECT_FALSE(m->paused);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(m->hud->pauseScreenActive());
    Run(0.5);
    EXPECT_FLOAT_EQ(m->elapsedTime, 1.5f);
    EXPECT_EQ(m->txtTimer->text(), "00:01:50");
}

TEST_F(StickmanManagerTest, PauseKeyTogglesAndFocusNavigationOnlyWhilePaused) {
    StickmanManager* m = Enter("Level 5");
    ASSERT_TRUE(m->eventSystem);
    EXPECT_FALSE(m->eventSystem->sendNavigationEvents()) << "arrows steer in play";
    // A tap takes effect when the next frame reads the input, so each tap is followed by a frame
    // before anything is checked.
    input.tapControl(engine::Control::Pause);
    Frame(0.02);
    EXPECT_TRUE(m->paused);
    EXPECT_TRUE(m->eventSystem->sendNavigationEvents());
    // Keyboard focus needs a place to start once navigation is on, and the pause screen starts it
    // at the home button.
    EXPECT_EQ(m->eventSystem->firstSelectedGameObject(), m->btnHome->gameObject());
    Frame(0.02);
    input.tapControl(engine::Control::Pause);
    Frame(0.02);
    EXPECT_FALSE(m->paused);
    EXPECT_FALSE(m->eventSystem->sendNavigationEvents());
}

TEST_F(StickmanManagerTest, PauseShowsTheBannerAndResumeHidesIt) {
    AdsManager* ads = StartAds();
    StickmanManager* m = Enter("Level 5");
    Run(0.5);
    // Makes the next check meaningful: a banner that had not loaded would be invisible too.
    ASSERT_TRUE(ads->IsBannerAd_Loaded());
    EXPECT_FALSE(ads->bannerView->isVisible()) << "hidden once loaded in a level";
    Click(m->btnPause);
    EXPECT_TRUE(ads->bannerView->isVisible());
    // A second way out of the pause screen, which must hide the banner just as a resume does.
    Click(m->btnClosePauseBlack);
    EXPECT_FALSE(ads->bannerView->isVisible());
}

// ---- leaving the game ------------------------------------------------------------------------

TEST_F(StickmanManagerTest, LeavingPausesOnceAndComingBackLeavesItPaused) {
    using AppEvent = void (*)(engine::Application&);
    // These lambdas capture nothing, so they convert to plain function pointers and can be listed
    // in the cases in any order.
    const AppEvent lost = [](engine::Application& a) { a.notifyFocus(false); };
    const AppEvent gained = [](engine::Application& a) { a.notifyFocus(true); };
    const AppEvent background = [](engine::Application& a) { a.notifyPause(true); };
    const AppEvent foreground = [](engine::Application& a) { a.notifyPause(false); };
    struct Case {
        const char* name;
        std::vector<AppEvent> leave;
        std::vector<AppEvent> back;
    };
    // In "both" and "twice" a second leaving event finds the level already paused. As the pause
    // event toggles, sending it again would resume the game behind the player's back.
    const Case cases[] = {
        {"focus", {lost}, {gained}},
        {"background", {background}, {foreground}},
        // A phone sends both on the way out and both on the way back.
        {"both", {lost, background}, {foreground, gained}},
        {"twice", {lost, gained, lost}, {gained}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is shared by the cases, so it is emptied to let the count of pauses below cover
        // this case alone.
        logs.clear();
        StickmanManager* m = Enter("Level 5");
        m->LevelStart();
        Run(1.0);
        for (AppEvent e : c.leave) {
            e(app);
            Frame(0.02);
        }
        EXPECT_TRUE(m->paused);
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        EXPECT_TRUE(m->hud->pauseScreenActive());
        for (AppEvent e : c.back) {
            e(app);
            Frame(0.02);
        }
        EXPECT_TRUE(m->paused) << "coming back does not resume";
        EXPECT_TRUE(m->hud->pauseScreenActive());
        EXPECT_EQ(logs.count(engine::LogLevel::Info, "; pausing"), 1) << "paused once";
        Run(2.0);
        // The tolerance leaves room for one 0.02 s frame around the moment of pausing. If the
        // clock had run through the 2 s above, it would be far outside.
        EXPECT_NEAR(m->elapsedTime, 1.0f, 0.03f) << "the timer stands still";
        Click(m->btnClosePause);
        EXPECT_FALSE(m->paused) << "the player resumes";
    }
}

TEST_F(StickmanManagerTest, LeavingChangesNothingWhenPausedAlreadyOrWon) {
    StartAnalytics();
    StartAssets();
    struct Case {
        const char* name;
        // Brings the level into the state to be tested, before the application is left.
        void (*before)(StickmanManager&);
        bool paused;
    };
    const Case cases[] = {
        {"paused by the player", [](StickmanManager& m) { Click(m.btnPause); }, true},
        {"revive offer open", [](StickmanManager& m) { m.ShowRevivePanel(); }, true},
        {"won", [](StickmanManager& m) { m.LevelEndWin(); }, false},
    };
    for (const bool toBackground : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (toBackground ? ", to the background" : ", focus"));
            StickmanManager* m = Enter("Level 5");
            c.before(*m);
            // Noted before leaving, as it differs by case: true for the revive offer and false for
            // the other two.
            const bool revive = m->isWaitToRevive;
            toBackground ? app.notifyPause(true) : app.notifyFocus(false);
            Frame(0.02);
            EXPECT_EQ(m->paused, c.paused) << "the pause event toggles: it must not come twice";
            // The flag fits the revive offer as well, because the pause screen is active
            // underneath it. A won level must not get a pause screen at all.
            EXPECT_EQ(m->hud->pauseScreenActive(), c.paused);
            EXPECT_EQ(m->isWaitToRevive, revive);
            // Undoes the leaving event, so the next case starts with the application in front
            // again.
            toBackground ? app.notifyPause(false) : app.notifyFocus(true);
        }
        // The won level still goes on to "Main".
        Run(1.5);
        EXPECT_EQ(ActiveScene(), "Main");
    }
}

// ---- win -------------------------------------------------------------------------------------

TEST_F(StickmanManagerTest, WinSavesStarsRewardAndProgress) {
    // The star times and rewards come from the content tables, so they must be loaded before a win
    // is counted.
    StartAssets();
    struct Case {
        const char* scene;
        float time;
        int coins;
        int stars;
        int reward;
    };
    const Case cases[] = {
        {"Level 5", 45.0f, 0, 2, 20},     // [0, 60, 30]: the 0 entry and 60
        {"Level 5", 20.0f, 100, 3, 130},  // every star, plus the run's coins
        {"Level 5", 60.0f, 0, 1, 10},     // a tie does not beat 60
        {"Level 6", 90.0f, 150, 0, 150},  // no star: the run's coins alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.time));
        // Reset on each pass. Three cases win level 5, and a 5 left over from the pass before
        // would let the progress check succeed without a new save.
        Config::currentScene = 0;
        Config::currentLives = 4;
        StickmanManager* m = Enter(c.scene);
        m->LevelStart();
        // Set by hand instead of running the time out. No frame runs before the win, so the value
        // arrives in the record unchanged.
        m->elapsedTime = c.time;
        m->coins = c.coins;
        // The change is made to the manager's own lives; the win writes them back to Config, so 4
        // becomes 3 there.
        m->AddLives(-1);
        m->LevelEndWin();
        ASSERT_TRUE(StickmanManager::endLevelData);
        const EndLevelData& r = *StickmanManager::endLevelData;
        EXPECT_EQ(r.endType, EndLevelData::END_TYPE_WIN);
        EXPECT_EQ(r.level, m->level);
        EXPECT_FLOAT_EQ(r.time, c.time);
        EXPECT_EQ(r.star, c.stars);
        EXPECT_EQ(r.reward, c.reward);
        EXPECT_EQ(Config::currentScene, m->level);
        EXPECT_EQ(Config::currentLives, 3);
    }
}

TEST_F(StickmanManagerTest, WinWithoutATableRowPaysTheRunsCoinsAndSaysWhy) {
    // The missing row must not stop the win: stars and star reward fall to 0, the 25 coins are
    // still paid and one error names the level.
    StickmanManager* m = Enter("Level 6");  // no content tables loaded
    m->coins = 25;
    m->LevelEndWin();
    EXPECT_EQ(StickmanManager::endLevelData->star, 0);
    EXPECT_EQ(StickmanManager::endLevelData->reward, 25);
    EXPECT_EQ(logs.errors("level 6 has no row"), 1);
}

TEST_F(StickmanManagerTest, BestTimeOnlyWhenStrictlyFaster) {
    StartAssets();
    Config::SetLevelTime(5, 40.0f);
    struct Case {
        float time;
        bool best;
        float stored;
    };
    // The order matters, because the cases share one stored time: the tie at 40 and the slower 50
    // must leave it alone before 39.5 replaces it.
    const Case cases[] = {{40.0f, false, 40.0f}, {50.0f, false, 40.0f}, {39.5f, true, 39.5f}};
    for (const Case& c : cases) {
        StickmanManager* m = Enter("Level 5");
        m->elapsedTime = c.time;
        m->LevelEndWin();
        EXPECT_EQ(StickmanManager::endLevelData->isNewBestTime, c.best) << c.time;
        EXPECT_FLOAT_EQ(Config::GetLevelTime(5), c.stored) << c.time;
    }
}

TEST_F(StickmanManagerTest, WinOfAnOldLevelKeepsProgress) {
    StartAssets();
    // Progress is already past level 5. A win may raise currentScene but must not pull it back
    // from 9 to 5.
    Config::currentScene = 9;
    Config::currentLives = 2;
    StickmanManager* m = Enter("Level 5");
    m->elapsedTime = 12.0f;
    m->LevelEndWin();
    EXPECT_EQ(Config::currentScene, 9);
    EXPECT_EQ(Config::currentLives, 2);
}

TEST_F(StickmanManagerTest, WinHidesControlsReportsAndLeavesAfterTheDelay) {
    StartAnalytics();
    StartAssets();
    StickmanManager* m = Enter("Level 5");
    m->elapsedTime = 45.0f;
    m->LevelEndWin();
    EXPECT_EQ(Count("Lv_5_W"), 1);
    EXPECT_FALSE(m->groupArrows->gameObject()->activeSelf());
    EXPECT_FALSE(m->groupButtons->gameObject()->activeSelf());
    // The two runs bracket the delay: still in the level after 0.75 s, gone after 1.25 s.
    Run(0.75);
    EXPECT_EQ(ActiveScene(), "Level 5");
    Run(0.5);
    EXPECT_EQ(ActiveScene(), "Main");
}

TEST_F(StickmanManagerTest, WinRunsOnceAndLaterExitsKeepItsRecord) {
    StartAnalytics();
    StartAssets();
    struct Exit {
        const char* name;
        void (*press)(StickmanManager&);
        const char* scene;
    };
    const Exit exits[] = {
        {"win again", [](StickmanManager& m) { m.LevelEndWin(); }, "Main"},
        {"skip",
         [](StickmanManager& m) {
             // The callback is called directly with success, so the case needs no ad service.
             m.SkipLevelAfterWatchAds(AdsManager::ADS_CALLBACK_STATE::SUCCESS);
         },
         "Main"},
        {"home", [](StickmanManager& m) { Click(m.btnHome); }, "Main"},
        {"restart", [](StickmanManager& m) { Click(m.btnRestart); }, "Level 5"},
    };
    for (const Exit& e : exits) {
        SCOPED_TRACE(e.name);
        StickmanManager* m = Enter("Level 5");
        m->elapsedTime = 45.0f;
        m->coins = 50;
        m->LevelEndWin();
        // Earlier cases have already reported wins of level 5, so the count is compared with this
        // value and not with 1.
        const int wins = Count("Lv_5_W");
        // Time and coins are changed after the win so that a rewritten record would show: 10 s
        // would earn 3 stars, and 999 coins would swell the reward. The record must keep 2 stars
        // and 20 + 50 = 70.
        m->elapsedTime = 10.0f;
        m->coins = 999;
        e.press(*m);
        const EndLevelData& r = *StickmanManager::endLevelData;
        EXPECT_EQ(r.endType, EndLevelData::END_TYPE_WIN);
        EXPECT_EQ(r.star, 2);
        EXPECT_EQ(r.reward, 70);
        EXPECT_FLOAT_EQ(r.time, 45.0f);
        EXPECT_EQ(Count("Lv_5_W"), wins);
        // Runs past the win's delay. For "restart" this proves that the pending move to "Main"
        // does not pull the player out of the reloaded level.
        Run(1.5);
        EXPECT_EQ(ActiveScene(), e.scene);
    }
}

// ---- other exits -----------------------------------------------------------------------------

TEST_F(StickmanManagerTest, HomeAndRestartSaveAPauseWithTheRunsCoins) {
    StartAds();
    struct Case {
        const char* name;
        bool restart;
        const char* scene;
    };
    for (const Case& c : {Case{"home", false, "Main"}, Case{"restart", true, "Level 6"}}) {
        SCOPED_TRACE(c.name);
        Config::currentLives = 5;
        StickmanManager* m = Enter("Level 6");
        // Starting from 5, this leaves 3 lives, which leaving by either button must save.
        m->AddLives(-2);
        m->coins = 40;
        Click(m->btnPause);
        Click(c.restart ? m->btnRestart : m->btnHome);
        const EndLevelData& r = *StickmanManager::endLevelData;
        EXPECT_EQ(r.endType, EndLevelData::END_TYPE_PAUSE);
        EXPECT_EQ(r.level, 6);
        EXPECT_EQ(r.reward, 40);
        EXPECT_EQ(r.star, 0);
        EXPECT_TRUE(r.isNewBestTime) << "left at its initial value";
        EXPECT_EQ(Config::currentLives, 3);
        // These exits have no delay like the one after a win: a single frame is enough to change
        // the scene.
        Frame(0.02);
        EXPECT_EQ(ActiveScene(), c.scene);
        if (c.restart) {
            // The button was pressed at time scale 0, so the reloaded level gets one frame to
            // start before the scale is checked.
            Frame(0.02);
            EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "a reloaded level does not open frozen";
        }
    }
}

TEST_F(StickmanManagerTest, PointsEventsAreTheRunsCoins) {
    StickmanManager* m = Enter("Level 5");
    kit::PointsEvent::trigger(kit::PointsMethod::Add, Config::COIN_ITEM);
    kit::PointsEvent::trigger(kit::PointsMethod::Add, Config::COIN_ITEM);
    EXPECT_EQ(m->coins, 2 * Config::COIN_ITEM);
    // Set replaces the total instead of adding to it, so the two coins before it are gone and 7 is
    // what the record pays out.
    kit::PointsEvent::trigger(kit::PointsMethod::Set, 7);
    EXPECT_EQ(m->coins, 7);
    Click(m->btnHome);
    EXPECT_EQ(StickmanManager::endLevelData->reward, 7);
}

// ---- revive and skip -------------------------------------------------------------------------

TEST_F(StickmanManagerTest, ReviveOfferPausesAndGrowsItsRestartButtonOnRealTime) {
    StickmanManager* m = Enter("Level 5");
    m->ShowRevivePanel();
    EXPECT_TRUE(m->paused);
    EXPECT_TRUE(m->isWaitToRevive);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(m->revivePanel->activeSelf());
    EXPECT_FALSE(m->btnRestartRevive->gameObject()->activeSelf());
    EXPECT_EQ(m->eventSystem->firstSelectedGameObject(), m->btnRevive->gameObject());
    EXPECT_FALSE(m->btnHome->isInteractable()) << "the pause screen under the offer";
    EXPECT_FALSE(m->btnPause->isInteractable()) << "the top bar under the dim";
    // The game stands at time scale 0, so a delay on game time would never end. The button is
    // still hidden after 2.75 s and appears by 3 s.
    Run(2.75);
    EXPECT_FALSE(m->btnRestartRevive->gameObject()->activeSelf());
    Run(0.25);
    ASSERT_TRUE(m->btnRestartRevive->gameObject()->activeSelf());
    EXPECT_LT(m->btnRestartRevive->transform().localScale().x, 1.0f) << "grows from 0";
    Run(0.5);
    EXPECT_FLOAT_EQ(m->btnRestartRevive->transform().localScale().x, 1.0f);

    input.tapControl(engine::Control::Pause);
    Frame(0.02);
    EXPECT_TRUE(m->paused) << "the offer is answered by its buttons, not the pause key";
}

TEST_F(StickmanManagerTest, CloseOnTheReviveOfferIsALoss) {
    StartAnalytics();
    Config::currentLives = 0;
    StickmanManager* m = Enter("Level 5");
    m->coins = 30;
    m->ShowRevivePanel();
    // Closing the offer must also lift the pause, and the record still pays the run's 30 coins
    // although the level is lost.
    Click(m->btnCloseRevive);
    EXPECT_FALSE(m->revivePanel->activeSelf());
    EXPECT_FALSE(m->paused);
    const EndLevelData& r = *StickmanManager::endLevelData;
    EXPECT_EQ(r.endType, EndLevelData::END_TYPE_LOSE);
    EXPECT_EQ(r.reward, 30);
    EXPECT_EQ(Config::currentLives, 0);
    EXPECT_EQ(Count("Lv_5_F"), 1);
    Frame(0.02);
    EXPECT_EQ(ActiveScene(), "Main");
}

TEST_F(StickmanManagerTest, ReviveNeedsAWatchedAd) {
    StartAds();
    StickmanManager* m = Enter("Level 5");
    m->ShowRevivePanel();
    // Neither an ad that fails to show nor one closed early may grant the revive: the offer stays
    // open and the game stays paused, ready for another try.
    for (auto outcome : {services::ShowOutcome::FailToShow, services::ShowOutcome::CloseEarly}) {
        // The outcome has to be scripted before the click, since the click starts the ad.
        net.scriptShow(outcome);
        Click(m->btnRevive);
        Run(7.0);
        EXPECT_TRUE(m->isWaitToRevive) << static_cast<int>(outcome);
        EXPECT_TRUE(m->paused);
        EXPECT_TRUE(m->revivePanel->activeSelf());
        Run(1.5);  // loaded again
    }
    net.scriptShow(services::ShowOutcome::Watch);
    Click(m->btnRevive);
    Run(7.0);
    // The offer had blocked these buttons, so accepting it must hand them back or the player could
    // no longer pause.
    EXPECT_TRUE(m->btnHome->isInteractable());
    EXPECT_TRUE(m->btnPause->isInteractable());
    EXPECT_FALSE(m->isWaitToRevive);
    EXPECT_FALSE(m->paused);
    EXPECT_FALSE(m->revivePanel->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(StickmanManager::endLevelData) << "a revive writes no record";
}

TEST_F(StickmanManagerTest, SkipAfterAWatchedAdWinsWithTheTimeSoFar) {
    StartAds();
    StartAssets();
    StickmanManager* m = Enter("Level 5");
    m->LevelStart();
    Run(2.0);
    Click(m->btnPause);
    net.scriptShow(services::ShowOutcome::FailToShow);
    Click(m->btnSkip);
    Run(7.0);
    EXPECT_TRUE(m->paused) << "a failed ad leaves the pause screen as it was";
    EXPECT_FALSE(m->levelFinished);
    Run(1.5);

    net.scriptShow(services::ShowOutcome::Watch);
    // The second skip button must lead to the same result as the first.
    Click(m->btnSkip2);
    // Steps until the win happens, for at most 40 * 0.25 = 10 s. A fixed long run could pass the
    // win's delay and leave for "Main" before the checks that read the manager.
    for (int i = 0; i < 40 && !m->levelFinished; ++i)
        Frame(0.25);
    ASSERT_TRUE(m->levelFinished);
    EXPECT_FALSE(m->paused);
    const EndLevelData& r = *StickmanManager::endLevelData;
    EXPECT_EQ(r.endType, EndLevelData::END_TYPE_WIN);
    // Neither the pause nor the ads add to the 2 s that were played. That time beats both 60 and
    // 30 and the 0 entry counts as well, hence 3 stars.
    EXPECT_FLOAT_EQ(r.time, 2.0f);
    EXPECT_EQ(r.star, 3);
    Run(1.5);
    EXPECT_EQ(ActiveScene(), "Main");
}

// ---- HUD -------------------------------------------------------------------------------------

TEST_F(StickmanManagerTest, MagnetBoxCountsDown) {
    StickmanManager* m = Enter("Level 5");
    EXPECT_FALSE(m->objMagnet->activeSelf()) << "the initial 0 shows no box";
    m->PickedMagnet(40.0f);
    Frame(0.25);
    EXPECT_TRUE(m->objMagnet->activeSelf());
    // The box still reads 40 after a frame that leaves 39.75 s, so the full time is seen at least
    // once.
    EXPECT_EQ(m->txtMagnetTime->text(), "00:40");
    EXPECT_FLOAT_EQ(m->magnetTime, 39.75f);
    Run(30.0);
    EXPECT_EQ(m->txtMagnetTime->text(), "00:10");
    m->togHUDHeader->setIsOn(false);
    Frame(0.25);
    EXPECT_FALSE(m->objMagnet->activeSelf()) << "the top bar is hidden";
    m->togHUDHeader->setIsOn(true);
    // The steps since the pickup add up to 0.25 + 30 + 0.25 + 9.5 = 40 s. The box is still up at
    // that point and goes one frame later.
    Run(9.5);
    EXPECT_TRUE(m->objMagnet->activeSelf());
    Frame(0.25);
    EXPECT_FALSE(m->objMagnet->activeSelf());

    m->PickedMagnet(40.0f);
    Frame(0.25);
    // Clears the remaining time at once, while the box is checked after the next frame.
    m->CloseMagnet();
    EXPECT_EQ(m->magnetTime, 0.0f);
    Frame(0.25);
    EXPECT_FALSE(m->objMagnet->activeSelf());
}

TEST_F(StickmanManagerTest, CameraButtonEasesTheViewOutByFourAndBack) {
    StickmanManager* m = Enter("Level 5");
    vcam::VirtualCamera* cam = m->virtualCamera.get();
    // The control is held down here, not tapped: the wider view lasts as long as the button does.
    input.pressControl(engine::Control::Camera);
    Frame(0.02);
    const float first = cam->orthographicSize();
    EXPECT_GT(first, kStartZoom);
    EXPECT_LT(first, kStartZoom + 1.0f) << "eased, not jumped";
    Run(3.0, 0.02);
    // Compared with a tolerance, as an eased value closes in on its target and need not hit it
    // exactly.
    EXPECT_NEAR(cam->orthographicSize(), kStartZoom + 4.0f, 0.01f);
    input.releaseControl(engine::Control::Camera);
    Frame(0.02);
    // Bounded on both sides: the first frame after the release must already move the view back,
    // but by less than one unit.
    EXPECT_LT(cam->orthographicSize(), kStartZoom + 4.0f);
    EXPECT_GT(cam->orthographicSize(), kStartZoom + 3.0f);
    Run(3.0, 0.02);
    EXPECT_NEAR(cam->orthographicSize(), kStartZoom, 0.01f);
}

TEST_F(StickmanManagerTest, TogglesStartFromStoredStatesWithoutFiring) {
    // Stored before the level opens, because the toggles take their first state from the settings.
    // A key that is not stored counts as on, as the music and vibration toggles show.
    engine::Settings::setInt(kit::SoundManager::kSfxKey, 0);
    engine::Settings::setInt(Config::showHUDHeader.key(), 0);
    StickmanManager* m = Enter("Level 5");
    EXPECT_FALSE(m->togSound->isOn());
    EXPECT_TRUE(m->togMusic->isOn());
    EXPECT_TRUE(m->togVibration->isOn());
    EXPECT_FALSE(m->togHUDHeader->isOn());
    EXPECT_TRUE(m->togHUDFooter->isOn());
    // Giving a toggle its first state must not run its change handler, which would write the
    // setting. A key that was absent must therefore still be absent.
    for (std::string_view key : {kit::SoundManager::kMusicKey, kit::SoundManager::kVibrationKey,
                                 Config::showHUDFooter.key()})
        EXPECT_FALSE(engine::Settings::hasKey(key)) << key << " written at start";
    // The stored header state is applied all the same.
    EXPECT_EQ(m->btnPause->img()->color().a, 0.0f);
    // The header is hidden in two ways: the pause button's image turns transparent, while the
    // timer's parent object is switched off.
    EXPECT_FALSE(m->txtTimer->gameObject()->parent()->activeSelf());

    m->togHUDFooter->setIsOn(false);
    // The default of -1 tells a stored 0 from a key that was not written.
    EXPECT_EQ(engine::Settings::getInt(Config::showHUDFooter.key(), -1), 0);
    // The footer toggle hides the controls through their alpha, whereas a win deactivates their
    // objects.
    EXPECT_EQ(m->groupArrows->alpha(), 0.0f);
    EXPECT_EQ(m->groupButtons->alpha(), 0.0f);
    m->togHUDHeader->setIsOn(true);
    EXPECT_EQ(engine::Settings::getInt(Config::showHUDHeader.key(), -1), 1);
    EXPECT_EQ(m->btnPause->img()->color().a, 1.0f);
    EXPECT_TRUE(m->btnPause->gameObject()->children().front()->activeSelf());
    EXPECT_TRUE(m->txtTimer->gameObject()->parent()->activeSelf());
    m->togMusic->setIsOn(false);
    EXPECT_EQ(engine::Settings::getInt(kit::SoundManager::kMusicKey, -1), 0);
}

TEST_F(StickmanManagerTest, NextAndLoseAreThereForButtons) {
    StartAnalytics();
    StickmanManager* m = Enter("Level 5");
    m->NextToLevel();
    Frame(0.02);
    EXPECT_EQ(ActiveScene(), "Level 6");
    EXPECT_FALSE(StickmanManager::endLevelData);
    Frame(0.02);
    // The earlier pointer belonged to the manager of "Level 5". After the scene change the new one
    // has to be fetched, once a frame has let the level start.
    m = StickmanManager::Instance().get();
    m->LoseToMain();
    EXPECT_EQ(StickmanManager::endLevelData->endType, EndLevelData::END_TYPE_LOSE);
    // The loss is reported under level 6, which shows that the new manager took its number from
    // the new scene.
    EXPECT_EQ(Count("Lv_6_F"), 1);
    Frame(0.02);
    EXPECT_EQ(ActiveScene(), "Main");
}

}  // namespace
}  // namespace game
