/*
 * Runs gamepads through SDL's own device handling from plugging in to unplugging, using one
 * virtual pad with a known mapping and one bare joystick. The test changes virtual device state,
 * then pump() carries the resulting SDL events into the input and advances a frame, after which
 * controls and the pad list are checked. Changes need that pump before they can be seen.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/input.hpp"
#include "tests/engine/input/input_fixture.hpp"

namespace engine {
namespace {

// Real SDL devices, made with SDL's virtual joysticks, so the add, read and remove paths run as
// they do with a pad in hand. Skipped where SDL has no joystick support.
class GamepadHotplugTest : public test::InputFixture {
public:
    void SetUp() override {
        // Skipping in SetUp also keeps the test body from running.
        if (!input.enableGamepads())
            GTEST_SKIP() << "no joystick support here";
    }
    // The events are handed over before the frame is stepped, so that frame reports their presses
    // and releases.
    void pump() {
        SDL_Event e;
        SDL_PumpEvents();
        while (SDL_PollEvent(&e))
            input.handleEvent(e);
        step();
    }
};

TEST_F(GamepadHotplugTest, PadsComeAndGoWhilePlaying) {
    const int mappedIndex = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    // Two axes, four buttons and one hat, with a type that gives SDL no controller layout.
    const int rawIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 4, 1);
    ASSERT_GE(mappedIndex, 0) << SDL_GetError();
    ASSERT_GE(rawIndex, 0) << SDL_GetError();
    // Instance ids stay with a device while indices shift, so they are read before anything is
    // detached.
    const SDL_JoystickID mappedId = SDL_JoystickGetDeviceInstanceID(mappedIndex);
    const SDL_JoystickID rawId = SDL_JoystickGetDeviceInstanceID(rawIndex);
    pump();

    auto pads = input.gamepads();
    ASSERT_EQ(pads.size(), 2u);
    EXPECT_EQ(pads[0].id, mappedId);
    EXPECT_TRUE(pads[0].mapped);
    EXPECT_EQ(pads[1].id, rawId);
    EXPECT_FALSE(pads[1].mapped);

    // SDL finds only opened joysticks by instance id, so a result here also shows that the input
    // opened both devices during the pump.
    SDL_Joystick* mapped = SDL_JoystickFromInstanceID(mappedId);
    SDL_Joystick* raw = SDL_JoystickFromInstanceID(rawId);
    ASSERT_NE(mapped, nullptr);
    ASSERT_NE(raw, nullptr);

    SDL_JoystickSetVirtualButton(mapped, SDL_CONTROLLER_BUTTON_A, 1);
    // The lowest axis value must read as exactly -1.
    SDL_JoystickSetVirtualAxis(mapped, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    pump();
    EXPECT_TRUE(input.down(Control::Jump));
    EXPECT_EQ(input.horizontal(), -1.0f);

    // The mapped pad is centred first, so the horizontal value can only come from the raw stick's
    // hat.
    SDL_JoystickSetVirtualAxis(mapped, SDL_CONTROLLER_AXIS_LEFTX, 0);
    SDL_JoystickSetVirtualButton(mapped, SDL_CONTROLLER_BUTTON_A, 0);
    SDL_JoystickSetVirtualHat(raw, 0, SDL_HAT_RIGHT);
    SDL_JoystickSetVirtualButton(raw, 3, 1);
    pump();
    EXPECT_TRUE(input.up(Control::Jump));
    EXPECT_EQ(input.horizontal(), 1.0f) << "the raw stick's hat";
    EXPECT_TRUE(input.down(Control::Camera)) << "raw button 3 reads as Y";

    // The raw device goes away with its hat and button still pressed, and both must be let go
    // without release events.
    ASSERT_EQ(SDL_JoystickDetachVirtual(rawIndex), 0) << SDL_GetError();
    pump();
    EXPECT_TRUE(input.up(Control::Camera));
    EXPECT_EQ(input.horizontal(), 0.0f);
    pads = input.gamepads();
    ASSERT_EQ(pads.size(), 1u);
    EXPECT_EQ(pads[0].id, mappedId);
    // Device indices shift when a device goes away.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == mappedId) {
            ASSERT_EQ(SDL_JoystickDetachVirtual(i), 0) << SDL_GetError();
        }
    }
    pump();
    EXPECT_TRUE(input.gamepads().empty());
}

}  // namespace
}  // namespace engine
