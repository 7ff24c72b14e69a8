/*
 * Checks the interim hub: what it shows for the stored end-of-level record, what it pays, which
 * level it offers and how it leaves. A test first writes the static state (Config and
 * StickmanManager::endLevelData), then calls Open(), because the panel works from that state while
 * "Main" loads and runs its first frame. The tests then read the panel's public widgets and the
 * coin balance, or press play and count frames until the scene changes. The last test renders the
 * same screen off screen and samples pixels.
 */
#include "game/menus/interim_main_screen.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/screen.hpp"
#include "engine/core/time.hpp"
#include "engine/render/image_file.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/sdl_graphics_device.hpp"
#include "engine/render/sprite.hpp"
#include "engine/settings/settings.hpp"
#include "game/data/config.hpp"
#include "game/level/stickman_manager.hpp"
#include "game/menus/interim_main_panel.hpp"
#include "kit/fader/screen_fader.hpp"
#include "tests/game/utilities/scene_fixture.hpp"

namespace game {
namespace {

class InterimMainScreenTest : public Utilities::testing::SceneFixture {
protected:
    // The base SetUp runs first because app_ is used right after it. Three empty level scenes make
    // "Level 3" the last level, which the next-level cases rely on.
    void SetUp() override {
        SceneFixture::SetUp();
        for (const char* name : {"Level 1", "Level 2", "Level 3"})
            app_.scenes().addScene(name, {});
        app_.scenes().addScene("Main", InterimMainScreen::build);
    }

    // Loads "Main" at once and runs one frame before looking for the panel, so its start-up work
    // is done by the time a test reads it. Take the pointer again after each call, since each call
    // loads the scene anew.
    InterimMainPanel* Open() {
        app_.scenes().loadImmediately("Main");
        Frame();
        return engine::GameObject::findObjectOfType<InterimMainPanel>();
    }

    // Gives an empty string for an image without a sprite, so a missing picture fails the
    // comparison instead of crashing. The image reference itself must be set.
    static std::string Sprite(const engine::Ref<engine::Image>& img) {
        return img->sprite() ? img->sprite()->name() : "";
    }

    // Sets only the level, end type and reward. Time, stars and isNewBestTime keep their initial
    // values, and the last of these starts as true.
    static EndLevelData Record(int endType, int reward) {
        EndLevelData r;
        r.level = 3;
        r.endType = endType;
        r.reward = reward;
        return r;
    }
};

TEST_F(InterimMainScreenTest, ShowsAWinAndPaysItsRewardOnce) {
    Config::currentCoins = 30;
    EndLevelData win = Record(EndLevelData::END_TYPE_WIN, 120);
    win.time = 45.5f;
    win.star = 2;
    win.isNewBestTime = true;
    StickmanManager::endLevelData = win;

    InterimMainPanel* p = Open();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->txtLevel->text(), "Level 3");
    EXPECT_EQ(p->txtResult->text(), "WIN");
    // 45.5 s reads as 00 minutes, 45 seconds and 50 hundredths.
    EXPECT_EQ(p->txtTime->text(), "Time 00:45:50");
    EXPECT_EQ(p->txtBest->text(), "New best time!");
    EXPECT_EQ(p->txtReward->text(), "+120 coins");
    ASSERT_EQ(p->imgStars.size(), 3u);
    EXPECT_EQ(Sprite(p->imgStars[0]), "star");
    EXPECT_EQ(Sprite(p->imgStars[1]), "star");
    EXPECT_EQ(Sprite(p->imgStars[2]), "star_empty");
    // The 30 coins held before plus the reward of 120.
    EXPECT_EQ(p->txtCoins->text(), "150");
    EXPECT_EQ(Config::currentCoins.get(), 150);
    EXPECT_EQ(p->btnPlay->labelText()->text(), "Next level");

    // No new record is stored before this second load, so a balance of 270 would mean that the
    // same win was paid again.
    p = Open();
    EXPECT_EQ(Config::currentCoins.get(), 150) << "a second visit pays nothing";
    EXPECT_EQ(p->txtCoins->text(), "150");
}

TEST_F(InterimMainScreenTest, PauseAndLossShowTheirTypeAndPayTheRunsCoins) {
    struct Case {
        int endType;
        const char* result;
    };
    for (const Case& c :
         {Case{EndLevelData::END_TYPE_PAUSE, "PAUSE"}, Case{EndLevelData::END_TYPE_LOSE, "LOSE"}}) {
        SCOPED_TRACE(c.result);
        Config::currentCoins = 10;
        // Each pass stores a fresh record and resets the coins to 10, so the second case starts
        // like the first and both end at 10 + 50 = 60.
        StickmanManager::endLevelData = Record(c.endType, 50);
        InterimMainPanel* p = Open();
        EXPECT_EQ(p->txtResult->text(), c.result);
        EXPECT_EQ(p->txtTime->text(), "");
        EXPECT_EQ(p->txtBest->text(), "") << "isNewBestTime keeps its initial true on these";
        // Stars belong to a win only; here their objects are switched off, not drawn empty.
        EXPECT_FALSE(p->imgStars[0]->gameObject()->activeSelf());
        EXPECT_EQ(Config::currentCoins.get(), 60);
    }
}

TEST_F(InterimMainScreenTest, WithoutARecordOffersPlay) {
    Config::currentCoins = 10;
    InterimMainPanel* p = Open();
    EXPECT_FALSE(p->objRecord->activeSelf());
    EXPECT_EQ(p->btnPlay->labelText()->text(), "Play");
    EXPECT_EQ(p->txtCoins->text(), "10");
}

TEST_F(InterimMainScreenTest, NextLevelIsAfterTheHighestWonOrTheLastOne) {
    struct Case {
        int currentScene;
        const char* next;
    };
    // The value is the highest level won: 2 leads to "Level 3", while 3 and 7 have no scene after
    // them and stay on the last level.
    const Case cases[] = {{0, "Level 1"}, {2, "Level 3"}, {3, "Level 3"}, {7, "Level 3"}};
    for (const Case& c : cases) {
        Config::currentScene = c.currentScene;
        EXPECT_EQ(InterimMainPanel::NextLevelName(app_.scenes()), c.next) << c.currentScene;
    }
    // With no level scene in the list the name is empty, so there is nothing to load.
    app_.scenes().clearBuildList();
    app_.scenes().addScene("Main", {});
    EXPECT_EQ(InterimMainPanel::NextLevelName(app_.scenes()), "");
}

TEST_F(InterimMainScreenTest, PlayCoversTheScreenThenLoadsOnce) {
    Config::currentScene = 1;
    engine::Time::setTimeScale(0.0f);  // left from a pause screen
    InterimMainPanel* p = Open();
    // Opening the hub has to restore the time scale, or the zero left by a pause would carry over
    // into it.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    Frames(40);  // the reveal ends
    auto* fader = engine::GameObject::findObjectOfType<kit::ScreenFader>();
    ASSERT_NE(fader, nullptr);
    EXPECT_EQ(fader->alpha(), 0.0f);

    p->btnPlay->onClick().invoke();
    // The second press comes while the first is still covering the screen, and the request must
    // stay "Level 2", the one after currentScene 1.
    p->btnPlay->onClick().invoke();
    EXPECT_EQ(p->requestedScene, "Level 2");
    // After 16 frames the cover is partly drawn and "Main" is still active; the load comes only
    // once the screen is covered, within 40 frames of the press.
    Frames(16);
    EXPECT_GT(fader->alpha(), 0.0f);
    EXPECT_EQ(app_.scenes().activeSceneName(), "Main");
    Frames(24);
    EXPECT_EQ(app_.scenes().activeSceneName(), "Level 2");
}

TEST_F(InterimMainScreenTest, DrawsTheRecordOnACardAt1920x1080) {
    engine::Screen::setSize(engine::Screen::kLogicalWidth, engine::Screen::kLogicalHeight);
    auto device = engine::SdlGraphicsDevice::createOffscreen(1920, 1080);
    engine::RenderSystem system(app_, *device);
    EndLevelData win = Record(EndLevelData::END_TYPE_WIN, 120);
    win.star = 2;
    win.time = 45.5f;
    StickmanManager::endLevelData = win;
    Open();
    Frames(40);  // the reveal ends
    std::vector<engine::Color32> pixels;
    int w = 0, h = 0;
    ASSERT_TRUE(device->readPixels(pixels, w, h));
    engine::ImageFile::savePng(std::filesystem::temp_directory_path() / "inkstride_main.png", w, h,
                               pixels);
    // Rows are stored from the top, so the height is flipped: with h = 1080, 5 pixels from the
    // bottom is row 1074.
    auto at = [&](int x, int yFromBottom) {
        return pixels[static_cast<std::size_t>((h - 1 - yFromBottom) * w + x)];
    };
    EXPECT_GT(at(5, 5).r, 220) << "the light page";
    EXPECT_LT(at(500, 400).r, 60) << "the dark record card";
    EXPECT_GT(at(960, 170).b, at(960, 170).r + 60) << "the blue play button";
}

}  // namespace
}  // namespace game
