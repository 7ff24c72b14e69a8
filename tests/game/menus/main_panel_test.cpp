/*
 * Checks the hub's main panel in the full "Main" scene: start-up popups, the skin carousel,
 * leaving for a level or the map, coins for a video, notification dots and the child panels. Tests
 * store the state in Config, Settings and StickmanManager::endLevelData before Open(), since the
 * hub picks its popups and its win screen from it. They then press buttons through their click
 * events and advance simulated time in kStep frames, so fades, videos and the one-second cover
 * finish at known moments. Table-driven tests share static state and the ads manager between
 * cases, so each case sets again what it depends on.
 */
#include "game/menus/main_panel.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/time.hpp"
#include "engine/settings/settings.hpp"
#include "engine/ui/text.hpp"
#include "game/data/assets_manager.hpp"
#include "game/menus/child_panel.hpp"
#include "game/menus/coin_by_ads_panel.hpp"
#include "game/menus/map_panel.hpp"
#include "game/menus/rate_panel.hpp"
#include "game/menus/shop_panel.hpp"
#include "game/menus/upcoming_panel.hpp"
#include "kit/fader/screen_fader.hpp"
#include "tests/game/menus/hub_fixture.hpp"

namespace game {
namespace {

using testing::HubFixture;

// Uses the fixture's default of six level scenes. Stored level numbers may go beyond that, as in
// the popup cases, because the popups depend on the number and not on a scene existing.
class MainPanelTest : public HubFixture {};

// Which start-up popup opens for a stored state; at most one does.
TEST_F(MainPanelTest, StartUpPopupFollowsTheStoredState) {
    // One stored state and the popup it must lead to. The two claimed flags both mean that the
    // daily reward was taken and differ only in when.
    struct Case {
        const char* name;
        std::optional<EndLevelData> record;
        int currentScene;
        bool ads;                 // a rewarded video is loaded
        bool dailyClaimedToday;   // claimed, and the claim is from today
        bool dailyClaimedBefore;  // claimed, on an earlier day
        bool dailyOpenedThisRun;
        bool spinFree;
        bool rated;
        bool skin2Unlocked;  // the rescue skin of Level 5
        const char* opens;   // "" for none
    };
    const EndLevelData win5 = Win(5, 3, 60);
    const EndLevelData win6 = Win(6, 3, 60);
    const EndLevelData win16 = Win(16, 3, 60);
    // A loss at level 9, showing that the daily reward may open after a lost run as well as with
    // no record at all.
    EndLevelData lose9 = Win(9, 0, 10);
    lose9.endType = EndLevelData::END_TYPE_LOSE;
    const Case cases[] = {
        {"skin of the level won", win5, 5, true, false, false, false, false, false, false,
         "getSkin"},
        {"skin offer without a video opens nothing", win5, 5, false, false, false, false, false,
         false, false, ""},
        {"skin owned: nothing at level 5", win5, 5, true, false, false, false, false, false, true,
         ""},
        {"rating after level 6", win6, 6, true, false, false, false, false, false, false, "rate"},
        {"no rating once rated", win6, 6, true, false, false, false, false, true, false, ""},
        {"rating after level 16", win16, 16, true, true, false, false, false, false, false, "rate"},
        {"daily reward from its level", lose9, 9, true, false, false, false, false, false, false,
         "daily"},
        {"daily reward below its level", std::nullopt, 8, true, false, false, false, false, false,
         false, ""},
        {"daily reward claimed today", std::nullopt, 9, true, true, false, false, false, false,
         false, ""},
        {"daily reward claimed yesterday", std::nullopt, 9, true, false, true, false, false, false,
         false, "daily"},
        {"daily reward once a run", std::nullopt, 9, true, false, false, true, false, false, false,
         ""},
        {"spin at a listed level with a video", std::nullopt, 10, true, true, false, false, false,
         false, false, "spin"},
        {"spin at a listed level when free", std::nullopt, 19, false, true, false, false, true,
         false, false, "spin"},
        {"no spin without a video or a free spin", std::nullopt, 10, false, true, false, false,
         false, false, false, ""},
        {"no spin above a listed level", std::nullopt, 11, true, true, false, false, true, false,
         false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Config::currentScene = c.currentScene;
        Config::dailyRewardOpened = c.dailyOpenedThisRun;
        Config::dailyRewardClaimed = c.dailyClaimedToday || c.dailyClaimedBefore;
        // 30 hours back is more than a day, so the claim always falls on an earlier date; 0 hours
        // puts it at the present moment.
        Config::lastDailyRewardTime = At(kNow) - std::chrono::hours(c.dailyClaimedBefore ? 30 : 0);
        // A stamp of 0 lies far enough back for the free spin to be due, while the current stamp
        // means it was just used.
        Config::lastSpinFree = c.spinFree ? 0 : Config::GetTimeStamp();
        Config::Rated = c.rated;
        engine::Settings::setInt("unlockSkin2", c.skin2Unlocked ? 1 : 0);
        StickmanManager::endLevelData = c.record;
        // The ads manager outlives a case, so it is started only once. A case with a video
        // requests one if none is loaded and gives it 1.5 s to arrive; a case without one clears
        // the flag that an earlier case may have left set.
        if (c.ads) {
            if (!AdsManager::Instance())
                StartAds();
            if (!AdsManager::Instance()->IsRewardAd_Loaded())
                AdsManager::Instance()->RequestAndLoadRewardedAd();
            Run(1.5);
        } else if (AdsManager* ads = AdsManager::Instance().tryGet()) {
            ads->isRewardAd_Loaded = false;
        }
        MainPanel* hub = Open();
        ASSERT_NE(hub, nullptr);
        // Gathers every popup that is showing instead of testing just the expected one, so two
        // opening together also fail the comparison.
        std::vector<std::string> open;
        if (Shown(hub->getSkinPanel))
            open.push_back("getSkin");
        if (Shown(hub->ratePanel))
            open.push_back("rate");
        if (Shown(hub->dailyRewardPanel))
            open.push_back("daily");
        if (Shown(hub->spinPanel))
            open.push_back("spin");
        EXPECT_EQ(open,
                  c.opens[0] ? std::vector<std::string>{c.opens} : std::vector<std::string>{});
        // Opening the daily reward must mark it as opened for this run, which is what keeps it
        // shut in the "once a run" case.
        if (std::string(c.opens) == "daily") {
            EXPECT_TRUE(Config::dailyRewardOpened);
        }
    }
}

TEST_F(MainPanelTest, CarouselWrapsAndTellsOwnedFromLocked) {
    MainPanel* hub = Open();
    const auto& skins = hub->skinDatas();
    ASSERT_GE(skins.size(), 3u);
    // Takes the skin numbers from the first and last table rows, so the wrap checks still hold
    // when skins are added.
    const int first = skins.rowAt(0).first;
    const int last = skins.rowAt(skins.size() - 1).first;

    hub->ChoiceSkin(first);
    // Going back from the first row lands on the last, and going forward from there returns to the
    // first.
    Press(hub->btnPre);
    EXPECT_EQ(hub->selectSkin, last);
    Press(hub->btnNext);
    EXPECT_EQ(hub->selectSkin, first);

    struct Case {
        int skin;
        bool owned;
    };
    // 0 is always owned, 5 is premium (always available), 1 a locked coin skin.
    for (const Case& c : {Case{0, true}, Case{5, true}, Case{1, false}}) {
        SCOPED_TRACE(c.skin);
        hub->ChoiceSkin(c.skin);
        // Exactly one of the two buttons shows: select for a skin the player can wear, try for a
        // locked one.
        EXPECT_EQ(Shown(hub->btnSelectSkin), c.owned);
        EXPECT_EQ(Shown(hub->btnTrySkin), !c.owned);
    }

    Config::currentSkin = 0;
    hub->ChoiceSkin(0);
    EXPECT_FALSE(hub->btnSelectSkin->Enabled()) << "already worn";
    hub->ChoiceSkin(5);
    EXPECT_TRUE(hub->btnSelectSkin->Enabled());
    // Selecting stores the skin at once and disables the button again, because the skin shown is
    // now the one worn.
    Press(hub->btnSelectSkin);
    EXPECT_EQ(Config::currentSkin.get(), 5);
    EXPECT_FALSE(hub->btnSelectSkin->Enabled());
}

TEST_F(MainPanelTest, TryingASkinPlaysTheNextLevelInItAfterTheVideo) {
    StartAds();
    Config::currentScene = 2;
    MainPanel* hub = Open();
    // Skin 1 is a locked coin skin, so the try button is there to press.
    hub->ChoiceSkin(1);
    Press(hub->btnTrySkin);
    Run(8.0, kStep);  // the video, then the cover
    // The tried skin is kept in skinTryIndex across the scene change, and currentScene 2 makes the
    // next level "Level 3".
    EXPECT_EQ(Config::skinTryIndex, 1);
    EXPECT_EQ(ActiveScene(), "Level 3");
}

TEST_F(MainPanelTest, StartGoesToTheNextLevelFromAWinAndToTheMapOtherwise) {
    struct Case {
        const char* name;
        std::optional<EndLevelData> record;
        bool map;
    };
    // A pause record has a level and coins like a win, but its end type must send the player to
    // the map.
    EndLevelData pause = Win(2, 0, 5);
    pause.endType = EndLevelData::END_TYPE_PAUSE;
    for (const Case& c : {Case{"win", Win(2, 2, 50), false}, Case{"no record", std::nullopt, true},
                          Case{"pause", pause, true}}) {
        SCOPED_TRACE(c.name);
        Config::currentScene = 2;
        StickmanManager::endLevelData = c.record;
        MainPanel* hub = Open(1.0);  // the win screen is up by now
        Press(hub->btnStart);
        Run(0.1, kStep);
        EXPECT_EQ(Shown(hub->mapPanel), c.map);
        // loading() turns true as soon as the hub starts to leave, well before the scene changes.
        EXPECT_EQ(hub->loading(), !c.map);
        if (c.map)
            continue;
        Press(hub->btnStart);  // a second tap changes nothing
        Run(0.5, kStep);
        EXPECT_EQ(ActiveScene(), "Main") << "the cover takes a second";
        // By now 0.1 + 0.5 + 0.6 = 1.2 s have passed since the first tap, which is past the
        // one-second cover.
        Run(0.6, kStep);
        EXPECT_EQ(ActiveScene(), "Level 3");
    }
}

TEST_F(MainPanelTest, LeavingWaitsOnRealTimeWhileTheGameStandsStill) {
    Config::currentScene = 1;
    MainPanel* hub = Open();
    hub->GotoLevel(4);
    // Time is stopped only after the leave has begun. A wait counted in scaled time would never
    // end, and the hub would stay covered.
    engine::Time::setTimeScale(0.0f);
    Run(1.2, kStep);
    EXPECT_EQ(ActiveScene(), "Level 4");
}

TEST_F(MainPanelTest, EveryLevelWonReplaysARecentOneAndStopsCounting) {
    // Only the six level scenes count; "Splash" and "Main" are in the same list but are left out.
    EXPECT_EQ(MainPanel::LevelCount(), 6);
    struct Case {
        int draw, levels, position;
    };
    // Positions 1..levels are the levels; fewer than six never pick "Splash".
    for (const Case& c :
         {Case{-3, 3, 1}, Case{0, 6, 1}, Case{4, 6, 4}, Case{6, 6, 6}, Case{7, 6, 6}}) {
        // The draw is held between 1 and the level count: -3 and 0 become 1, 4 stays 4, and 7 of 6
        // becomes 6.
        EXPECT_EQ(MainPanel::ReplayPosition(c.draw, c.levels), c.position) << c.draw;
    }
    // All six levels are won here, so there is no next one. Several runs are made and whichever
    // level comes up is accepted, as long as it is a real level scene and maxLevel is set each
    // time.
    for (int run = 0; run < 8; ++run) {
        Config::maxLevel = false;
        Config::currentScene = 6;
        MainPanel* hub = Open();
        hub->GotoLevel();
        Run(1.2, kStep);
        EXPECT_TRUE(Config::maxLevel);
        const std::string scene = ActiveScene();
        // This must hold before the number is parsed: substr(6) drops "Level " and std::stoi
        // throws if no digits follow.
        ASSERT_TRUE(scene.starts_with("Level ")) << scene;
        EXPECT_GE(std::stoi(scene.substr(6)), 1);
    }
}

// The hub's own video button against the simulated network's outcomes.
TEST_F(MainPanelTest, CoinsForAVideoPayOncePerWatchedVideo) {
    struct Case {
        const char* name;
        std::optional<services::ShowOutcome> outcome;  // none: no video loaded
        int paid;
        bool backToMain;  // the win screen closes
    };
    // A reward raised twice still pays 3000, not 6000. A video that fails to show pays nothing yet
    // closes the win screen, while one closed early leaves that screen open.
    const Case cases[] = {
        {"watched", services::ShowOutcome::Watch, 3000, true},
        {"reward raised twice", services::ShowOutcome::RewardTwice, 3000, true},
        {"failed to show", services::ShowOutcome::FailToShow, 0, true},
        {"closed early", services::ShowOutcome::CloseEarly, 0, false},
        {"no video", std::nullopt, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!AdsManager::Instance())
            StartAds();
        // Simulated time passes before each case so that a video can be loaded; the case without
        // one then clears the flag by hand.
        Wait(60);
        if (!c.outcome)
            AdsManager::Instance()->isRewardAd_Loaded = false;
        Config::currentCoins = 100;
        // The record's own reward is 0, so any change from 100 coins comes from the video alone:
        // 3100 when it pays.
        StickmanManager::endLevelData = Win(1, 1, 0);
        MainPanel* hub = Open(1.0);
        ASSERT_TRUE(Shown(hub->groupEndLevel));
        // The outcome has to be scripted before the press, because the press is what starts the
        // show.
        if (c.outcome)
            net.scriptShow(*c.outcome);
        Press(hub->btnCoinByAds);
        Run(8.0, kStep);
        EXPECT_EQ(Config::currentCoins.get(), 100 + c.paid);
        EXPECT_EQ(hub->txtCoin->text(), std::to_string(100 + c.paid));
        // The button goes away only once it has paid, so after a failed or abandoned video the
        // player can try again.
        EXPECT_EQ(Shown(hub->btnCoinByAds), c.paid == 0);
        EXPECT_EQ(Shown(hub->groupEndLevel), !c.backToMain);
    }
}

TEST_F(MainPanelTest, InfoBarDotsFollowTheStoredState) {
    // Leaves just the gifts dot due: the free coins are claimed, the free spin was just used and
    // there are no coins for a skin.
    Config::claimedFreeCoinInDay = true;
    Config::clickGifts = false;
    Config::lastSpinFree = Config::GetTimeStamp();
    Config::currentScene = 0;
    Config::currentCoins = 0;
    MainPanel* hub = Open();
    EXPECT_FALSE(Shown(hub->imgShopNoti));
    EXPECT_TRUE(Shown(hub->imgGiftsNoti));
    EXPECT_FALSE(Shown(hub->imgSpinNoti));
    EXPECT_FALSE(Shown(hub->imgSkinNoti));
    EXPECT_TRUE(Shown(hub->imgSkinNormal));

    // Enough coins for the random unlock dots the skins button.
    Config::currentCoins = Config::UNLOCK_SKIN_COST + 1;
    // The coins were changed behind the hub's back, so its info bar has to be refreshed by hand.
    hub->ShowInfo();
    EXPECT_TRUE(Shown(hub->imgSkinNoti));
    EXPECT_FALSE(Shown(hub->imgSkinNormal));
    EXPECT_EQ(hub->txtCoin->text(), std::to_string(Config::UNLOCK_SKIN_COST + 1));

    // Gifts pressed once never dot again; the press is stored.
    Press(hub->btnGifts);
    EXPECT_TRUE(Config::clickGifts);
    EXPECT_FALSE(Shown(hub->imgGiftsNoti));
    EXPECT_TRUE(Shown(hub->giftsPanel));
    EXPECT_FALSE(Shown(hub->btnAddCoins)) << "hidden while the gifts are open";
}

TEST_F(MainPanelTest, ComingFeaturesSayItWithAToast) {
    MainPanel* hub = Open();
    for (auto* b : {&hub->btnRace, &hub->btnAchievement}) {
        Press(*b);
        // Stops the test here if no toast exists, since the next line reads through the reference.
        ASSERT_TRUE(Toast::Instance());
        EXPECT_EQ(Toast::Instance()->message(), "This feature is coming soon");
    }
}

// Every placeholder panel opens from its hub button, names what it will hold and closes.
TEST_F(MainPanelTest, LaterPanelsOpenAndClose) {
    MainPanel* hub = Open();
    struct Case {
        engine::Ref<MainPanel::Button> button;
        engine::Ref<UpcomingPanel> panel;
        const char* title;
    };
    // The four panels are of different kinds but share a base, so one loop can check their title,
    // note and back button.
    const Case cases[] = {{hub->btnSkin, hub->skinPanel, "Skins"},
                          {hub->btnSpin, hub->spinPanel, "Lucky spin"},
                          {hub->btnGifts, hub->giftsPanel, "Gifts"},
                          {hub->btnDailyReward, hub->dailyRewardPanel, "Daily reward"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Press(c.button);
        Run(0.5, kStep);
        ASSERT_TRUE(Shown(c.panel));
        EXPECT_EQ(c.panel->txtTitle->text(), c.title);
        EXPECT_FALSE(c.panel->txtNote->text().empty());
        EXPECT_FALSE(hub->canvasGroup->interactable()) << "keys stay on the panel";
        // The second press hits a panel that is already closing and must not upset the fade or the
        // hub's return.
        Press(c.panel->btnBack);
        Press(c.panel->btnBack);
        // Half a second is enough for the panel to fade out and the hub to fade in, after which
        // the hub takes input again.
        Run(0.5, kStep);
        EXPECT_FALSE(Shown(c.panel));
        EXPECT_FLOAT_EQ(hub->canvasGroup->alpha(), 1.0f) << "the hub is back";
        EXPECT_TRUE(hub->canvasGroup->interactable());
    }
}

// A tap on the dim around a panel's card closes it, whichever panel it is. Not the rating
// prompt: its dim holds the hub's touches until the player answers it.
TEST_F(MainPanelTest, ATapOutsideThePanelClosesIt) {
    MainPanel* hub = Open();
    const engine::Ref<ChildPanel> panels[] = {hub->mapPanel, hub->shopPanel, hub->coinByAdsPanel,
                                              hub->settingsPanel, hub->getSkinPanel};
    for (const auto& panel : panels) {
        SCOPED_TRACE(panel->gameObject()->name());
        // Switches the panel on directly, so each one is tested alike without going through its
        // own button or conditions.
        panel->gameObject()->setActive(true);
        Run(0.5, kStep);
        engine::GameObject* outside = nullptr;
        // Looks through the panel's direct children only, so the dim must stay directly under the
        // panel and keep this exact name.
        for (int i = 0; i < panel->transform().childCount(); ++i) {
            if (panel->transform().child(i)->gameObject()->name() == "Close Outside")
                outside = panel->transform().child(i)->gameObject();
        }
        ASSERT_NE(outside, nullptr);
        outside->getComponent<MainPanel::Button>()->onClick().invoke();
        Run(0.5, kStep);
        EXPECT_FALSE(Shown(panel));
    }
}

// Once a panel starts closing its buttons take no taps: a double tap cannot pay twice.
TEST_F(MainPanelTest, AClosingPanelIgnoresItsButtons) {
    // With the free coins unclaimed and a balance of 0, a payment that slipped through would show
    // up at once.
    Config::claimedFreeCoinInDay = false;
    Config::currentCoins = 0;
    MainPanel* hub = Open();
    Press(hub->btnShop);
    Run(0.5, kStep);
    ShopPanel* shop = hub->shopPanel.tryGet();
    Press(shop->btnBack1);
    EXPECT_FALSE(shop->canvasGroup()->interactable());
    // Calls the handler itself, which a canvas group that takes no input would not stop, so the
    // panel must also refuse while it is closing.
    shop->BtnFreeCoins_Pressed();
    Run(0.5, kStep);
    EXPECT_EQ(Config::currentCoins.get(), 0);
    EXPECT_FALSE(Shown(hub->shopPanel));
}

}  // namespace
}  // namespace game
