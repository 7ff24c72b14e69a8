/*
 * Enters levels through the session fixture and checks the HUD that the session manager ends up
 * with: its references, its reuse of an input manager, its response to touches and its drawing
 * order. Touch tests send pointer events to the session's own event system and read the paused
 * flag. The drawing test renders to an offscreen device and compares single pixels between the
 * states of play, pause and revive offer.
 */
#include "game/level/level_hud.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/core/screen.hpp"
#include "engine/render/image_file.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/sdl_graphics_device.hpp"
#include "kit/input/touch_button.hpp"
#include "tests/game/level/session_fixture.hpp"

namespace game {
namespace {

class LevelHudTest : public testing::SessionFixture {
protected:
    // A tap in logical pixels from the bottom-left.
    void Tap(StickmanManager& m, engine::Vector2 at) {
        // Press and release share one pointer id and one position, with no frame in between, so
        // the pair counts as a tap and not as a drag.
        m.eventSystem->pointerPress(7, at);
        m.eventSystem->pointerRelease(7, at);
    }
};

TEST_F(LevelHudTest, WiresEveryPieceOfTheSession) {
    StickmanManager* m = Enter("Level 5");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject()->name(), "StickmanManager");
    // Collecting the references first lets one run report every missing one. The index in the
    // message counts from zero along the rows, so reference 6 is btnPause.
    const bool wired[] = {
        bool(m->virtualCamera),    bool(m->togHUDHeader),
        bool(m->togHUDFooter),     bool(m->togSound),
        bool(m->togMusic),         bool(m->togVibration),
        bool(m->btnPause),         bool(m->btnClosePauseBlack),
        bool(m->btnClosePause),    bool(m->btnHome),
        bool(m->btnRestart),       bool(m->btnSkip),
        bool(m->btnSkip2),         bool(m->revivePanel),
        bool(m->btnCloseRevive),   bool(m->btnRestartRevive),
        bool(m->btnRevive),        bool(m->txtLevelName),
        bool(m->txtTimer),         bool(m->txtMagnetTime),
        bool(m->objMagnet),        bool(m->hud),
        bool(m->inputManager),     bool(m->groupArrows),
        bool(m->groupButtons),     bool(m->groupTopBar),
        bool(m->groupPauseScreen), bool(m->groupJoystick),
        bool(m->eventSystem),
    };
    for (std::size_t i = 0; i < std::size(wired); ++i)
        EXPECT_TRUE(wired[i]) << "reference " << i;
    EXPECT_EQ(m->inputManager->playerId(), "Player1");
    EXPECT_FALSE(m->eventSystem->sendNavigationEvents());
    EXPECT_FALSE(m->revivePanel->activeSelf());
    EXPECT_FALSE(m->hud->pauseScreenActive());
    // The session's pause button replaces the kit's, which would pause a second time.
    for (kit::TouchButton* b : engine::GameObject::findObjectsOfType<kit::TouchButton>())
        EXPECT_NE(b->action(), kit::TouchButton::Action::Pause);
}

TEST_F(LevelHudTest, KeepsAnInputManagerTheSceneAlreadyHas) {
    // The input manager is created before BuildLevel runs, so the HUD meets it as part of the
    // scene. It carries the same player id that the wiring test expects of the HUD's own.
    app.scenes().addScene("Level 7", [](engine::Scene& s) {
        auto* own = engine::GameObject::create("Own Input", &s)->addComponent<kit::InputManager>();
        own->setPlayerId("Player1");
        BuildLevel(s);
    });
    StickmanManager* m = Enter("Level 7");
    EXPECT_EQ(m->inputManager->gameObject()->name(), "Own Input");
    EXPECT_EQ(engine::GameObject::findObjectsOfType<kit::InputManager>().size(), 1u);
}

TEST_F(LevelHudTest, TouchesReachThePauseButtonAndTheDimAroundThePanel) {
    StickmanManager* m = Enter("Level 5");
    Frame(0.02);
    Tap(*m, {1810, 990});
    EXPECT_TRUE(m->paused);
    Tap(*m, {960, 540});  // on the panel, between its controls
    EXPECT_TRUE(m->paused);
    // This point lies left of the panel, on the dim, where a tap closes the pause screen again.
    Tap(*m, {100, 540});
    EXPECT_FALSE(m->paused);
}

TEST_F(LevelHudTest, DrawsThePauseScreenOverTheTopBarAndTheOfferOverBoth) {
    auto device = engine::SdlGraphicsDevice::createOffscreen(1920, 1080);
    engine::RenderSystem system(app, *device);
    StickmanManager* m = Enter("Level 5");
    // Runs one frame, reads the picture back, saves it as a PNG in the temp folder and returns a
    // sampler. The sampler owns a copy of the pixels, so an earlier shot can still be read after
    // later ones are taken.
    auto shot = [&](const char* file) {
        Frame(0.02);
        std::vector<engine::Color32> pixels;
        int w = 0, h = 0;
        EXPECT_TRUE(device->readPixels(pixels, w, h));
        engine::ImageFile::savePng(std::filesystem::temp_directory_path() / file, w, h, pixels);
        return [pixels, w, h](int x, int yFromBottom) {
            // Rows are stored from the top while callers count y from the bottom. At a height of
            // 1080, y 990 reads row 89.
            return pixels[static_cast<std::size_t>((h - 1 - yFromBottom) * w + x)];
        };
    };
    auto play = shot("inkstride_level_hud.png");
    const engine::Color32 pauseFace = play(1760, 990);
    EXPECT_GT(pauseFace.r, 200) << "a white pause button, top right";

    m->Pause();
    auto paused = shot("inkstride_level_hud_paused.png");
    // The limit is relative to the undimmed button: if its red was 255, the same pixel must now be
    // below 195.
    EXPECT_LT(paused(1760, 990).r, pauseFace.r - 60) << "dimmed under the pause screen";

    // The offer is opened without resuming first, so it has to be drawn over a session that is
    // still paused.
    m->ShowRevivePanel();
    auto offer = shot("inkstride_level_hud_revive.png");
    const engine::Color32 card = offer(540, 600);
    // Accepts a red value from 30 to 52, which leaves room for blending and rounding.
    EXPECT_LT(std::abs(card.r - 41), 12) << "the offer's card in the middle";
}

}  // namespace
}  // namespace game
