/*
 * Checks how pad, raw joystick and on-screen stick readings become axes and controls, first in the
 * dead-zone functions and then through the input itself. GamepadTest connects one mapped pad up
 * front; tests feed it values directly or as SDL events, and step() turns the stored state into
 * what that frame reports. No SDL device is opened, so the pad ids are plain numbers.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/dead_zone.hpp"
#include "engine/input/input.hpp"
#include "tests/engine/input/input_fixture.hpp"

namespace engine {
namespace {

// One row: the stick as read, the dead zone's radius and the stick as play should see it.
struct StickCase {
    Vector2 raw;
    float deadZone;
    Vector2 expected;
};

TEST(DeadZoneTest, InsideReadsZeroAndTheRestIsStretched) {
    // Length decides, not the single axes: (0.15, 0.1) is about 0.18 long and reads zero. Beyond
    // the edge the length becomes (length - zone) / (1 - zone), so 0.6 gives 0.4 / 0.8 = 0.5. For
    // (0.3, 0.4) the length 0.5 gives 0.25 / 0.75 = 1/3, spread along the same direction.
    const StickCase cases[] = {
        {{0.0f, 0.0f}, 0.2f, {0.0f, 0.0f}},
        {{0.15f, 0.1f}, 0.2f, {0.0f, 0.0f}},               // a resting stick that drifts
        {{0.2f, 0.0f}, 0.2f, {0.0f, 0.0f}},                // the edge itself
        {{0.6f, 0.0f}, 0.2f, {0.5f, 0.0f}},                // halfway through the live range
        {{-1.0f, 0.0f}, 0.2f, {-1.0f, 0.0f}},              // full throw stays full
        {{0.0f, 1.0f}, 0.0f, {0.0f, 1.0f}},                // no dead zone
        {{0.9f, 0.9f}, 0.2f, {0.70710677f, 0.70710677f}},  // corners are clamped to length 1
        {{0.3f, 0.4f}, 0.25f, {0.2f, 0.26666668f}},        // direction kept
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.raw.x << "," << c.raw.y << " dz " << c.deadZone);
        const Vector2 v = radialDeadZone(c.raw, c.deadZone);
        EXPECT_NEAR(v.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(v.y, c.expected.y, 1e-5f);
    }
    // The one-axis form stretches the same way and keeps the sign.
    EXPECT_EQ(axialDeadZone(0.1f, 0.2f), 0.0f);
    EXPECT_NEAR(axialDeadZone(-0.6f, 0.2f), -0.5f, 1e-6f);
    EXPECT_EQ(axialDeadZone(1.0f, 0.2f), 1.0f);
}

class GamepadTest : public test::InputFixture {
public:
    // The base class has attached the input by the time this runs. The last argument marks the pad
    // as mapped.
    GamepadTest() { input.connectGamepad(kPad, "test pad", true); }
    static constexpr int kPad = 3;
};

TEST_F(GamepadTest, TheLeftStickDrivesTheAxesAndDirections) {
    input.gamepadAxis(kPad, GamepadAxis::LeftX, 0.1f);
    step();
    EXPECT_EQ(input.horizontal(), 0.0f) << "inside the dead zone";
    input.gamepadAxis(kPad, GamepadAxis::LeftX, 0.6f);
    input.gamepadAxis(kPad, GamepadAxis::LeftY, -0.0f);
    step();
    EXPECT_NEAR(input.horizontal(), 0.5f, 1e-5f);
    EXPECT_TRUE(input.held(Control::Right)) << "past the press threshold";
    input.gamepadAxis(kPad, GamepadAxis::LeftX, 0.0f);
    input.gamepadAxis(kPad, GamepadAxis::LeftY, 1.0f);  // pushed towards the player
    step();
    // Centring the stick releases the direction it pressed, just as letting go of a key would.
    EXPECT_TRUE(input.up(Control::Right));
    EXPECT_EQ(input.vertical(), -1.0f) << "devices count y down; play counts it up";
    EXPECT_TRUE(input.down(Control::Down));
}

TEST_F(GamepadTest, KeysWinOverAHalfLeaningStick) {
    // The stick alone would give -0.5. The result is the key's full 1, not the sum of the two.
    input.gamepadAxis(kPad, GamepadAxis::LeftX, -0.6f);
    input.keyEvent(SDL_SCANCODE_RIGHT, true);
    step();
    EXPECT_EQ(input.horizontal(), 1.0f);
}

TEST_F(GamepadTest, ButtonsPressTheirControls) {
    // One button may drive several controls: A presses both Jump and Submit.
    input.gamepadButton(kPad, GamepadButton::A, true);
    input.gamepadButton(kPad, GamepadButton::Start, true);
    step();
    EXPECT_TRUE(input.down(Control::Jump));
    EXPECT_TRUE(input.down(Control::Submit));
    EXPECT_TRUE(input.down(Control::Pause));
    EXPECT_TRUE(input.anyKeyDown());
    input.gamepadButton(kPad, GamepadButton::A, false);
    step();
    EXPECT_TRUE(input.up(Control::Jump));
    EXPECT_TRUE(input.held(Control::Pause));
}

TEST_F(GamepadTest, UnpluggingAPadLetsGoOfWhatItHeld) {
    // The button is never released; removing the device has to do that, or the player would keep
    // walking left.
    input.gamepadButton(kPad, GamepadButton::DpadLeft, true);
    step();
    EXPECT_EQ(input.horizontal(), -1.0f);
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    e.cdevice.which = kPad;
    input.handleEvent(e);
    step();
    EXPECT_TRUE(input.up(Control::Left));
    EXPECT_EQ(input.horizontal(), 0.0f);
    EXPECT_TRUE(input.gamepads().empty());
    input.gamepadButton(kPad, GamepadButton::A, true);  // a late event of the gone pad
    step();
    EXPECT_FALSE(input.held(Control::Jump));
}

TEST_F(GamepadTest, ControllerEventsAreRead) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = kPad;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    e.caxis.value = -32768;
    input.handleEvent(e);
    // SDL_Event is a union, so it is cleared before each new event type to leave nothing of the
    // last one behind.
    e = {};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.which = kPad;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_Y;
    input.handleEvent(e);
    // The same device's raw joystick copies are not counted a second time.
    e = {};
    e.type = SDL_JOYBUTTONDOWN;
    e.jbutton.which = kPad;
    // Raw button 0 means Jump on an unmapped stick, so Jump staying up shows that the event was
    // ignored for this mapped pad.
    e.jbutton.button = 0;
    input.handleEvent(e);
    step();
    EXPECT_EQ(input.horizontal(), -1.0f);
    EXPECT_TRUE(input.down(Control::Camera));
    EXPECT_FALSE(input.held(Control::Jump));
}

TEST_F(GamepadTest, ARawJoystickIsReadWithAGenericLayout) {
    constexpr int kStick = 9;
    input.connectGamepad(kStick, "old stick", false);
    SDL_Event e{};
    e.type = SDL_JOYBUTTONDOWN;
    e.jbutton.which = kStick;
    e.jbutton.button = 0;
    input.handleEvent(e);
    e = {};
    e.type = SDL_JOYHATMOTION;
    e.jhat.which = kStick;
    e.jhat.value = SDL_HAT_LEFTUP;
    input.handleEvent(e);
    step();
    EXPECT_TRUE(input.down(Control::Jump));
    // Both hat directions count in full, with up positive, and the diagonal is not shortened to
    // length 1.
    EXPECT_EQ(input.movement(), Vector2(-1.0f, 1.0f));
    e = {};
    e.type = SDL_JOYHATMOTION;
    e.jhat.which = kStick;
    // The hat is centred first, so that its left does not compete with the axis pushed right.
    e.jhat.value = SDL_HAT_CENTERED;
    input.handleEvent(e);
    e = {};
    e.type = SDL_JOYAXISMOTION;
    e.jaxis.which = kStick;
    e.jaxis.axis = 0;
    e.jaxis.value = 32767;
    input.handleEvent(e);
    step();
    EXPECT_EQ(input.horizontal(), 1.0f);
    const auto pads = input.gamepads();
    // The fixture's own pad comes first and the raw stick second.
    ASSERT_EQ(pads.size(), 2u);
    EXPECT_FALSE(pads[1].mapped);
}

TEST_F(GamepadTest, TriggersAndTheRightStickAreReadApart) {
    input.gamepadAxis(kPad, GamepadAxis::TriggerRight, 0.6f);
    input.gamepadAxis(kPad, GamepadAxis::TriggerLeft, 0.1f);
    input.gamepadAxis(kPad, GamepadAxis::RightX, 1.0f);
    step();
    // x is the left trigger and y the right. Each has its own dead zone: 0.6 stretches to 0.5, and
    // 0.1 lies inside it.
    EXPECT_NEAR(input.triggers().y, 0.5f, 1e-5f);
    EXPECT_EQ(input.triggers().x, 0.0f);
    EXPECT_EQ(input.rightStick(), Vector2(1.0f, 0.0f));
    EXPECT_EQ(input.horizontal(), 0.0f) << "only the left stick moves the player";
}

TEST_F(GamepadTest, AnOnScreenStickCountsLikeAPadStick) {
    input.setVirtualStick({-0.3f, 0.0f});
    step();
    EXPECT_NEAR(input.horizontal(), -0.3f, 1e-6f) << "no dead zone on a touch stick";
    // A light lean moves the player but does not reach the threshold that presses a direction.
    EXPECT_FALSE(input.held(Control::Left));
    input.setVirtualStick({-2.0f, 0.0f});
    // The pad's 0.5 becomes 0.375 after its dead zone, weaker than the touch stick's -2, which is
    // clamped to -1.
    input.gamepadAxis(kPad, GamepadAxis::LeftX, 0.5f);
    step();
    EXPECT_EQ(input.horizontal(), -1.0f) << "the stronger stick wins, clamped to 1";
    EXPECT_TRUE(input.down(Control::Left));
}

TEST_F(GamepadTest, TheDeadZoneIsAdjustable) {
    input.setDeadZone(0.5f);
    input.gamepadAxis(kPad, GamepadAxis::LeftX, 0.4f);
    step();
    EXPECT_EQ(input.horizontal(), 0.0f);
    // No new axis value is sent, so the input must have kept the raw 0.4 and apply the dead zone
    // anew each frame.
    input.setDeadZone(0.0f);
    step();
    EXPECT_NEAR(input.horizontal(), 0.4f, 1e-6f);
}

}  // namespace
}  // namespace engine
