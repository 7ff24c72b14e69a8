/*
 * Presses the on-screen controls with simulated fingers and checks what InputManager reports for
 * them. Pointer events go to the HUD's event system, which finds the control under the point; the
 * control changes its own state at once, and the manager picks that up on the next step. Tests
 * therefore read a control right after a pointer event, but step before reading the manager.
 * Fingers are told apart by id, and a release has to use the id of its press. The later tests
 * cover hiding the controls, the pause screen and the level name, which react to HUD calls and
 * events.
 */
#include "kit/input/touch_controls.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/screen.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "kit/events/engine_event.hpp"
#include "kit/events/event_bus.hpp"
#include "kit/events/level_name_event.hpp"
#include "kit/hud/hud.hpp"
#include "kit/hud/hud_layout.hpp"
#include "kit/input/input_manager.hpp"
#include "kit/input/joystick.hpp"
#include "kit/input/touch_button.hpp"
#include "tests/engine/input/input_fixture.hpp"
#include "tests/kit/kit_process_state.hpp"

namespace kit {
namespace {

using engine::GameObject;
using engine::Vector2;
using S = ButtonState;

// The kit's HUD on a 1920x1080 screen (one canvas unit per pixel) with a manager for Player1,
// pressed through the event system's pointer feeds as fingers would.
class TouchControlsTest : public engine::test::InputFixture {
protected:
    TouchControlsTest() : InputFixture(&test::resetProcessState) {
        // The manager has to exist before the first step, as the tests read every button and
        // movement value from it.
        manager = GameObject::create("Input")->addComponent<InputManager>();
    }

    void buildHud(bool joystick = false) {
        HudLayout::Options o;
        o.controls.joystick = joystick;
        hud = HudLayout::build(nullptr, o);
        // Tests press right after building, before any step, so the canvas is placed here to give
        // centreOf usable corners.
        hud.canvas->refreshPlacement();
    }

    static Vector2 centreOf(engine::Component* c) {
        // Corners 0 and 2 lie diagonally opposite, so half their sum is the middle of the
        // rectangle.
        auto corners = engine::RectTransform::of(*c->gameObject()).worldCorners();
        return ((corners[0] + corners[2]) * 0.5f).xy();
    }
    // Goes by screen position, not straight to the control: whatever lies on top at that point
    // gets the press. The hidden and covered cases depend on this.
    void press(engine::Component* c, std::int64_t finger = 1) {
        hud.events->pointerPress(finger, centreOf(c));
    }
    void release(engine::Component* c, std::int64_t finger = 1) {
        hud.events->pointerRelease(finger, centreOf(c));
    }

    InputManager* manager = nullptr;
    HudLayout hud;
};

TEST_F(TouchControlsTest, ButtonsGiveDownHeldUpPerFrame) {
    buildHud();
    // Member pointers let one loop press any button and read the matching state from the manager.
    struct Case {
        const char* name;
        TouchButton* TouchControls::*button;
        const InputButton& (InputManager::*read)() const;
        // After the press, a frame later, after the release, a frame later.
        std::vector<S> states;
    };
    const Case cases[] = {
        {"jump",
         &TouchControls::jump,
         &InputManager::jumpButton,
         {S::Down, S::Pressed, S::Up, S::Off}},
        {"camera",
         &TouchControls::camera,
         &InputManager::cameraButton,
         {S::Down, S::Pressed, S::Up, S::Off}},
        // Pause is a tap however long the finger stays.
        {"pause",
         &TouchControls::pause,
         &InputManager::pauseButton,
         {S::Down, S::Up, S::Off, S::Off}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TouchButton* b = hud.controls.*c.button;
        press(b);
        // The button is held as soon as the press arrives, before the manager has seen a frame.
        EXPECT_TRUE(b->held());
        std::vector<S> seen;
        step();
        seen.push_back((manager->*c.read)().state);
        step();
        seen.push_back((manager->*c.read)().state);
        // Releasing after two samples shows the difference between the kinds. Jump has gone Down,
        // Pressed and now gives Up, while pause already gave Up in the second frame with the
        // finger still on it.
        release(b);
        EXPECT_FALSE(b->held());
        step();
        seen.push_back((manager->*c.read)().state);
        // The last sample is Off for each row, so no button state carries over into the next one.
        step();
        seen.push_back((manager->*c.read)().state);
        EXPECT_EQ(seen, c.states);
    }
}

TEST_F(TouchControlsTest, ArrowsSteerWhileHeldAndSwapWhenTheFingerSlides) {
    buildHud();
    struct Case {
        const char* name;
        TouchButton* TouchControls::*button;
        float x;
    };
    const Case cases[] = {{"left", &TouchControls::left, -1.0f},
                          {"right", &TouchControls::right, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        press(hud.controls.*c.button);
        step();
        EXPECT_FLOAT_EQ(manager->primaryMovement().x, c.x);
        release(hud.controls.*c.button);
        step();
        EXPECT_FLOAT_EQ(manager->primaryMovement().x, 0.0f);
    }

    // The same finger moves from one arrow to the other without lifting. Left has to let go by
    // itself, or both arrows would be held and the movement would not be a clean 1.
    press(hud.controls.left);
    step();
    hud.events->pointerMove(1, centreOf(hud.controls.right));
    step();
    EXPECT_FALSE(hud.controls.left->held());
    EXPECT_FLOAT_EQ(manager->primaryMovement().x, 1.0f);
    // The finger went down on left but now belongs to right, so lifting it there has to free
    // right.
    release(hud.controls.right);
    step();
    EXPECT_FALSE(hud.controls.right->held());
    EXPECT_FLOAT_EQ(manager->primaryMovement().x, 0.0f);
}

TEST_F(TouchControlsTest, SeveralFingersAtOnce) {
    buildHud();
    // Jump comes and goes under finger 2 while finger 1 keeps steering; neither may disturb the
    // other.
    press(hud.controls.left, 1);
    press(hud.controls.jump, 2);
    step();
    EXPECT_FLOAT_EQ(manager->primaryMovement().x, -1.0f);
    EXPECT_EQ(manager->jumpButton().state, S::Down);
    release(hud.controls.jump, 2);
    step();
    EXPECT_FLOAT_EQ(manager->primaryMovement().x, -1.0f);
    EXPECT_EQ(manager->jumpButton().state, S::Up);

    // A second finger on the same arrow keeps it held when the first lifts.
    press(hud.controls.left, 3);
    // An arrow counts its fingers and lets go only when the last one lifts: two here, one after
    // finger 1 leaves, none after finger 3.
    EXPECT_EQ(hud.controls.left->fingerCount(), 2u);
    release(hud.controls.left, 1);
    step();
    EXPECT_FLOAT_EQ(manager->primaryMovement().x, -1.0f);
    release(hud.controls.left, 3);
    step();
    EXPECT_FLOAT_EQ(manager->primaryMovement().x, 0.0f);
}

TEST_F(TouchControlsTest, JoystickFollowsTheFingerWithinItsRadiusAndCentresOnRelease) {
    buildHud(true);
    Joystick* stick = hud.controls.joystick;
    // With the joystick option on, the arrows are hidden, so movement comes from one of the two.
    EXPECT_FALSE(hud.controls.arrows->activeSelf());
    const Vector2 centre = centreOf(stick);
    const float r = stick->radius();

    // Half a radius to the right gives a value of 0.5, and the manager passes the same 0.5 on
    // after a step, with no dead zone or rounding to full.
    hud.events->pointerPress(4, centre + Vector2{r * 0.5f, 0});
    EXPECT_NEAR(stick->value().x, 0.5f, 1e-4f);
    step();
    EXPECT_NEAR(manager->primaryMovement().x, 0.5f, 1e-4f);

    // Dragged far past the edge: the thumb stops at the radius, the value at length 1.
    hud.events->pointerMove(4, centre + Vector2{0, r * 4.0f});
    EXPECT_NEAR(stick->value().x, 0.0f, 1e-4f);
    EXPECT_NEAR(stick->value().y, 1.0f, 1e-4f);
    // The thumb is the first child of the joystick's object. Its anchored position is its offset
    // from the centre, so r upwards means it stopped at the edge.
    GameObject* thumb = stick->gameObject()->transform().child(0)->gameObject();
    EXPECT_NEAR(engine::RectTransform::of(*thumb).anchoredPosition().y, r, 1e-3f);
    step();
    EXPECT_NEAR(manager->primaryMovement().y, 1.0f, 1e-4f);

    // Another finger on the area does not take it over.
    hud.events->pointerPress(5, centre + Vector2{-r * 0.5f, 0});
    hud.events->pointerRelease(5, centre + Vector2{-r * 0.5f, 0});
    // Finger 4 still owns the stick. Neither the press nor the release of finger 5 may change the
    // value or end the steering.
    EXPECT_TRUE(stick->steering());
    EXPECT_NEAR(stick->value().y, 1.0f, 1e-4f);

    hud.events->pointerRelease(4, centre + Vector2{0, r * 4.0f});
    EXPECT_FALSE(stick->steering());
    // Value and thumb return to zero with the release itself, and the manager follows on the next
    // step.
    EXPECT_EQ(stick->value(), Vector2::zero());
    EXPECT_EQ(engine::RectTransform::of(*thumb).anchoredPosition(), Vector2::zero());
    step();
    EXPECT_EQ(manager->primaryMovement(), Vector2::zero());
}

TEST_F(TouchControlsTest, HiddenGroupsTakeNoInputAndLetGoOfHolds) {
    buildHud();
    // Held when its group goes away: released, not stuck down.
    press(hud.controls.jump);
    step();
    hud.hud->setButtonsActive(false);
    step();
    // The finger has not lifted yet. Hiding the group must end the hold, and the game still gets a
    // proper Up for the Down it saw.
    EXPECT_EQ(manager->jumpButton().state, S::Up);
    release(hud.controls.jump);

    // The camera button went away with the button group above, so both presses land on hidden
    // controls.
    hud.hud->setArrowsActive(false);
    press(hud.controls.left, 2);
    press(hud.controls.camera, 3);
    step();
    EXPECT_FLOAT_EQ(manager->primaryMovement().x, 0.0f);
    EXPECT_EQ(manager->cameraButton().state, S::Off);
    release(hud.controls.left, 2);
    release(hud.controls.camera, 3);

    hud.hud->setJoystickActive(true);
    // The press is off centre, so the stick has a real value to lose when the controls are hidden.
    // Finger 4 is never lifted.
    hud.events->pointerPress(4, centreOf(hud.controls.joystick) + Vector2{50, 0});
    ASSERT_TRUE(hud.controls.joystick->steering());
    hud.hud->hideControls();
    EXPECT_FALSE(hud.controls.joystick->steering());
    step();
    EXPECT_EQ(manager->primaryMovement(), Vector2::zero());
}

TEST_F(TouchControlsTest, PauseScreenFollowsTheEventsAndCoversTheControls) {
    buildHud();
    EXPECT_FALSE(hud.pauseScreen->activeSelf());

    // The screen opens during trigger, so no step is needed before the check.
    EngineEvent::trigger(EngineEventType::Pause);
    EXPECT_TRUE(hud.pauseScreen->activeSelf());
    press(hud.controls.jump);
    // The pause screen lies over the jump button and takes the press, although the button itself
    // is still active.
    EXPECT_FALSE(hud.controls.jump->held());
    // Finger 1 is lifted before the screen closes, so the next press starts afresh.
    release(hud.controls.jump);

    EngineEvent::trigger(EngineEventType::UnPause);
    EXPECT_FALSE(hud.pauseScreen->activeSelf());
    press(hud.controls.jump);
    EXPECT_TRUE(hud.controls.jump->held());
    release(hud.controls.jump);
}

TEST_F(TouchControlsTest, LevelNameEventFillsTheLabel) {
    buildHud();
    LevelNameEvent::trigger("Level 3");
    EXPECT_EQ(hud.levelName->text(), "Level 3");
    EXPECT_EQ(hud.hud->levelName(), "Level 3");
}

}  // namespace
}  // namespace kit
