/*
 * Checks the Hud through the objects it controls: it shows and hides the pause screen on engine
 * events, switches the control groups and writes the level name into a text. The fixture hands
 * these objects to the Hud and then activates it, after which the tests send events or call its
 * setters and read the objects themselves.
 */
#include "kit/hud/hud.hpp"

#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "tests/engine/core/engine_fixture.hpp"
#include "tests/kit/kit_process_state.hpp"

namespace kit {
namespace {

using engine::GameObject;

class HudTest : public engine::test::EngineFixture {
protected:
    HudTest() : EngineFixture(&test::resetProcessState) {
        pauseScreen = GameObject::create("Pause screen");
        arrows = GameObject::create("Arrows");
        buttons = GameObject::create("Buttons");
        joystick = GameObject::create("Joystick");
        title = GameObject::create("Level name")->addComponent<engine::TextRenderer>();
        auto* o = GameObject::create("HUD");
        // Inactive while the component is added and wired, so the Hud has its references by the
        // time it is enabled. The first test relies on this when it expects the pause screen to be
        // hidden already.
        o->setActive(false);
        hud = o->addComponent<Hud>();
        hud->setPauseScreen(pauseScreen);
        hud->setArrows(arrows);
        hud->setButtons(buttons);
        hud->setJoystick(joystick);
        hud->setLevelNameText(title);
        o->setActive(true);
    }

    GameObject* pauseScreen = nullptr;
    GameObject* arrows = nullptr;
    GameObject* buttons = nullptr;
    GameObject* joystick = nullptr;
    engine::TextRenderer* title = nullptr;
    Hud* hud = nullptr;
};

TEST_F(HudTest, PauseScreenFollowsTheEngineEvents) {
    EXPECT_EQ(Hud::instance(), hud);
    EXPECT_FALSE(pauseScreen->activeSelf());
    struct Step {
        EngineEventType event;
        bool paused;
    };
    // The rows run in sequence, each from the state the last one left. A toggle changes nothing by
    // itself, so the screen raised by Pause stays up until UnPause.
    const Step steps[] = {{EngineEventType::Pause, true},
                          {EngineEventType::TogglePause, true},
                          {EngineEventType::UnPause, false},
                          {EngineEventType::LevelEnd, false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(engineEventTypeName(s.event));
        EngineEvent::trigger(s.event);
        EXPECT_EQ(hud->pauseScreenActive(), s.paused);
        EXPECT_EQ(pauseScreen->activeSelf(), s.paused);
    }
    // Disabled while the screen is down, so a Hud that still listened would be caught showing it
    // on Pause.
    hud->setEnabled(false);
    EngineEvent::trigger(EngineEventType::Pause);
    EXPECT_FALSE(pauseScreen->activeSelf());
    EXPECT_EQ(Hud::instance(), nullptr);
}

TEST_F(HudTest, HidingControlsSwitchesThemOffAndTheLevelNameShows) {
    hud->setArrowsActive(false);
    EXPECT_FALSE(arrows->activeSelf());
    EXPECT_TRUE(buttons->activeSelf());
    // Back on first, so that hideControls has three active objects to switch off.
    hud->setArrowsActive(true);
    hud->hideControls();
    for (GameObject* o : {arrows, buttons, joystick})
        EXPECT_FALSE(o->activeSelf()) << o->name();

    LevelNameEvent::trigger("Level 3");
    EXPECT_EQ(hud->levelName(), "Level 3");
    EXPECT_EQ(title->text(), "Level 3");
}

}  // namespace
}  // namespace kit
