/*
 * Opens the hub with the record of a finished run in place and checks what is paid, what is shown
 * and in which order. A test stores a record in StickmanManager::endLevelData before Open brings
 * up the hub, which books the coins at once and plays stars, count-up and offers over the
 * following frames. Config holds the stored balance while the coin label may trail behind it, so
 * the two are compared separately. Opening the hub again with the record untouched checks that a
 * run is not paid twice.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/settings/settings.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/menus/main_panel.hpp"
#include "game/menus/map_panel.hpp"
#include "game/menus/upcoming_panel.hpp"
#include "packages/skeleton/ui_skeleton.hpp"
#include "tests/game/menus/hub_fixture.hpp"

namespace game {
namespace {

class WinScreenTest : public testing::HubFixture {
protected:
    WinScreenTest() : HubFixture(10) {}

    // Counts what is visible at the moment of the call, so during the show it tells how many stars
    // have appeared so far.
    int StarsShown(const MainPanel& hub) const {
        int n = 0;
        for (const auto& s : hub.imgStars)
            n += Shown(s) ? 1 : 0;
        return n;
    }
};

// Whatever the player does on the win screen, its reward is stored once, at once.
TEST_F(WinScreenTest, TheRewardIsStoredOnceWhateverThePlayerDoes) {
    struct Case {
        const char* name;
        int level;
        int stars;
        bool best;
        // Both doubling actions press the button only where the offer exists; on level 7 the
        // Double case just waits.
        enum { Wait, LeaveAtOnce, Double, DoubleDuringCount, StopAtHalf } act;
        // Two means the reward is booked once on opening and once more by the offer: level 8 has a
        // reward of 48, so 1000 becomes 1096.
        int paidTimes;  // of the reward
    };
    const Case cases[] = {
        {"no star, waited", 1, 0, false, Case::Wait, 1},
        {"three stars, new best, waited", 3, 3, true, Case::Wait, 1},
        {"left at once", 2, 2, false, Case::LeaveAtOnce, 1},
        {"below the doubling level the offer is absent", 7, 1, true, Case::Double, 1},
        {"doubled after the count", 8, 3, true, Case::Double, 2},
        {"doubled during the count", 9, 2, false, Case::DoubleDuringCount, 2},
        {"quit during the count", 8, 3, false, Case::StopAtHalf, 1},
    };
    StartAds();
    // No start-up popup holds the screen back: every skin owned, the daily reward seen.
    for (int id = 0; id < 64; ++id)
        engine::Settings::setInt("unlockSkin" + std::to_string(id), 1);
    Config::dailyRewardOpened = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Config::currentCoins = 1000;
        Config::currentScene = c.level;
        // Tied to the level so that neighbouring cases pay different sums, 41 then 43 then 42, and
        // a reward left over from the round before would show.
        const int reward = 40 + c.level;
        StickmanManager::endLevelData = Win(c.level, c.stars, reward, 12.5f, c.best);
        // Short enough that the label still has the old balance while the stored one already
        // includes the reward.
        MainPanel* hub = Open(0.05);
        // Stored before anything is shown: a quit from here keeps it.
        EXPECT_EQ(Config::currentCoins.get(), 1000 + reward);
        EXPECT_EQ(hub->txtCoin->text(), "1000") << "the count-up has not begun";
        // Levels 7 and below in the table fall under the limit, 8 and 9 reach it. While the offer
        // is up it takes the place of the start button.
        const bool offer = c.level >= Config::SHOW_X2_LEVEL;
        EXPECT_EQ(Shown(hub->btnLastWinCoin), offer);
        EXPECT_EQ(Shown(hub->btnStart), !offer);

        switch (c.act) {
            case Case::LeaveAtOnce:
                // The start button is pressed well before the show has finished; the 1.2 s after
                // it give the scene change time to complete.
                Run(0.5, kStep);
                Press(hub->btnStart);
                Run(1.2, kStep);
                EXPECT_EQ(ActiveScene(), "Level " + std::to_string(c.level + 1));
                break;
            case Case::StopAtHalf:
                Run(1.2, kStep);
                // The label is still short of the total 1.25 s after opening, which proves that
                // this case stops in the middle of the count.
                EXPECT_LT(std::stoi(hub->txtCoin->text()), 1000 + reward);
                break;
            case Case::DoubleDuringCount:
                // The quit case shows the count still running at 1.25 s, so a press at about one
                // second lands inside it. The nine seconds after that leave room for the second
                // payment and its count.
                Run(1.0, kStep);
                if (offer)
                    Press(hub->btnLastWinCoin);
                Run(9.0, kStep);
                break;
            case Case::Double:
                // The count has ended by now: the waiting cases read the full sum from the label
                // after the same four seconds.
                Run(4.0, kStep);
                if (offer)
                    Press(hub->btnLastWinCoin);
                Run(9.0, kStep);
                break;
            case Case::Wait:
                Run(4.0, kStep);
                break;
        }
        EXPECT_EQ(Config::currentCoins.get(), 1000 + reward * c.paidTimes);
        // The rest needs a finished win screen. After leaving, the hub's scene is no longer the
        // active one, and after stopping halfway the label has not reached its total.
        if (c.act == Case::StopAtHalf || c.act == Case::LeaveAtOnce)
            continue;
        EXPECT_EQ(hub->txtCoin->text(), std::to_string(1000 + reward * c.paidTimes));
        // The label keeps the single reward even when it was paid twice: "+48" beside a balance of
        // 1096.
        EXPECT_EQ(hub->txtRewardCoin->text(), "+" + std::to_string(reward));
        EXPECT_EQ(StarsShown(*hub), c.stars);
        EXPECT_EQ(Shown(hub->imgNewBestTime), c.best);
        EXPECT_TRUE(Shown(hub->firework));
        EXPECT_EQ(hub->txtNewBestTime->text(), "Your Time: 12.50 sec.");
        if (offer) {
            EXPECT_FALSE(Shown(hub->btnLastWinCoin)) << "the offer goes once it pays";
            EXPECT_TRUE(Shown(hub->btnStart));
        }

        // Coming back to "Main" with the same record pays nothing more.
        hub = Open(4.0);
        EXPECT_EQ(Config::currentCoins.get(), 1000 + reward * c.paidTimes);
        EXPECT_EQ(hub->txtCoin->text(), std::to_string(1000 + reward * c.paidTimes));
    }
}

// The waits add up to one timeline: nothing at 0.05 s, the group without stars at 0.35 s, one star
// at 0.85 s, three at 1.85 s and the firework by 2.1 s. Changing one wait shifts every check after
// it.
TEST_F(WinScreenTest, StarTimesAndTheOrderOfTheShow) {
    StickmanManager::endLevelData = Win(1, 3, 140, 20.0f, false);
    MainPanel* hub = Open(0.05);
    EXPECT_FALSE(Shown(hub->groupEndLevelInfo));
    Run(0.3, kStep);
    ASSERT_TRUE(Shown(hub->groupEndLevel));
    EXPECT_FALSE(Shown(hub->groupSkin));
    EXPECT_TRUE(Shown(hub->modelWin));
    EXPECT_EQ(hub->txtLastLevel->text(), "1");
    ASSERT_EQ(hub->txtStarTimes.size(), 3u);
    EXPECT_EQ(hub->txtStarTimes[0]->text(), "Finished") << "a threshold of 0";
    EXPECT_EQ(hub->txtStarTimes[1]->text(), "46 sec.");
    EXPECT_EQ(hub->txtStarTimes[2]->text(), "30 sec.");
    EXPECT_EQ(StarsShown(*hub), 0);
    Run(0.5, kStep);
    EXPECT_EQ(StarsShown(*hub), 1) << "half a second apart";
    // One more second at half a second per star brings the remaining two.
    Run(1.0, kStep);
    EXPECT_EQ(StarsShown(*hub), 3);
    EXPECT_FALSE(Shown(hub->firework));
    Run(0.25, kStep);
    EXPECT_TRUE(Shown(hub->firework));
    EXPECT_FALSE(Shown(hub->imgNewBestTime));
}

TEST_F(WinScreenTest, APopupHoldsTheWinScreenBackUntilItCloses) {
    StartAds();
    Config::currentScene = 5;
    StickmanManager::endLevelData = Win(5, 2, 80);  // skin 2 is rescued at level 5
    // A full second is longer than the group needs when nothing is in its way, 0.35 s in the test
    // above, so its absence here is the popup's doing.
    MainPanel* hub = Open(1.0);
    ASSERT_TRUE(Shown(hub->getSkinPanel));
    EXPECT_FALSE(Shown(hub->groupEndLevel));
    EXPECT_TRUE(Shown(hub->groupSkin));
    // Equal to the reward alone, so this test counts on a balance that starts at zero.
    EXPECT_EQ(Config::currentCoins.get(), 80) << "stored even while the screen waits";
    Press(hub->getSkinPanel->btnBack);
    Run(0.5, kStep);
    EXPECT_TRUE(Shown(hub->groupEndLevel));
}

TEST_F(WinScreenTest, LossesAndPausesPayTheRunsCoinsAndALossOpensTheMap) {
    struct Case {
        int endType;
        int currentScene;  // 9 opens the daily reward first
        bool map;
    };
    // A loss at scene 4 opens the map, a loss at scene 9 does not because the daily reward comes
    // first, and a pause opens no map at all.
    const Case cases[] = {{EndLevelData::END_TYPE_LOSE, 4, true},
                          {EndLevelData::END_TYPE_LOSE, 9, false},
                          {EndLevelData::END_TYPE_PAUSE, 4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.endType * 100 + c.currentScene);
        Config::currentCoins = 10;
        Config::currentScene = c.currentScene;
        // Set back in each round, since the row with scene 9 needs the daily reward to be unseen.
        Config::dailyRewardOpened = false;
        // Built as a win and then given another end type, so the 150 coins stay in the record and
        // 10 becomes 160.
        EndLevelData r = Win(3, 0, 150);
        r.endType = c.endType;
        StickmanManager::endLevelData = r;
        MainPanel* hub = Open(0.5);
        EXPECT_EQ(Config::currentCoins.get(), 160);
        // No count-up here: half a second after opening the label already has the whole sum.
        EXPECT_EQ(hub->txtCoin->text(), "160");
        EXPECT_EQ(Shown(hub->mapPanel), c.map);
        EXPECT_FALSE(Shown(hub->groupEndLevel));
        Open(0.5);
        EXPECT_EQ(Config::currentCoins.get(), 160) << "once";
    }
}

TEST_F(WinScreenTest, TheDoublingOfferTakesTheStartButtonForThreeSeconds) {
    // With every skin owned no skin popup can delay the screen and shift the three seconds
    // measured below.
    for (int id = 0; id < 64; ++id)
        engine::Settings::setInt("unlockSkin" + std::to_string(id), 1);
    struct Case {
        int level;
        bool offer;
    };
    // The two levels on either side of the limit: at 7 the start button is there from the
    // beginning, at 8 it has to wait.
    for (const Case& c : {Case{7, false}, Case{8, true}}) {
        SCOPED_TRACE(c.level);
        Config::currentScene = c.level;
        StickmanManager::endLevelData = Win(c.level, 1, 30);
        MainPanel* hub = Open(0.1);
        EXPECT_EQ(hub->txtCurrentLevel->text(), c.offer ? "Tap to play" : "");
        EXPECT_EQ(Shown(hub->txtPlay), !c.offer);
        EXPECT_EQ(Shown(hub->btnStart), !c.offer);
        // 3.1 s after opening, just past the end of the offer's turn.
        Run(3.0, kStep);
        EXPECT_TRUE(Shown(hub->btnStart)) << "back after 3 s";
        EXPECT_EQ(hub->btnStart->gameObject()->getComponent<engine::Image>()->enabled(), !c.offer)
            << "its face stays off, so the caption is what shows";
        // The press must work in both cases, also where the button's own image is disabled.
        Press(hub->btnStart);
        Run(1.2, kStep);
        EXPECT_EQ(ActiveScene(), "Level " + std::to_string(c.level + 1));
    }
}

}  // namespace
}  // namespace game
