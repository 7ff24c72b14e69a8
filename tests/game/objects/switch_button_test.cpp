// Floor buttons, the switch that starts a platform and the plain button: what presses them,
// what does not, and what each press and release asks of the platform.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/rigidbody2d.hpp"
#include "game/objects/button_switch.hpp"
#include "game/objects/double_button_switch.hpp"
#include "game/objects/lever_switch.hpp"
#include "game/objects/switch_platform.hpp"
#include "game/objects/switch_prefabs.hpp"
#include "tests/game/objects/switch_fixture.hpp"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector2;

// Each test builds its prefab at kAt and, where one is needed, a lift ten units to the right, so
// that the lift never touches the switch under test. Fields of the built component are set before
// the first step, and the results are read back from its flags, the sounds playing and the
// positions of the moving parts. The lift's path is two units straight up, so its height runs from
// 30 at the start to 32 at the end.
class SwitchButtonTest : public test::SwitchFixture {
protected:
    static constexpr Vector2 kAt{0.0f, 30.0f};
    static constexpr Vector2 kLiftAt{10.0f, 30.0f};
};

// One scene, a step at a time: a crate (no controller, on Platforms) and a walker on or off the
// two buttons, on the ground or in the air above them.
TEST_F(SwitchButtonTest, AnythingRestingOnEitherButtonHoldsThePlatformAtItsEnd) {
    const Walker w = makeWalker();
    GameObject* crate = dynamicBox("Crate", kAway, {1.0f, 1.0f}, GameLayers::kPlatforms);
    // Without gravity the crate stays where each row puts it; falling during the long waits would
    // change what rests on the buttons.
    crate->getComponent<engine::Rigidbody2D>()->setGravityScale(0.0f);
    kit::PathMovingPlatform* lift = makeLift(kLiftAt);
    GameObject* o = built("Buttons", kAt, &SwitchPrefabs::BuildDoubleButtonSwitch);
    auto* buttons = o->getComponent<DoubleButtonSwitch>();
    buttons->movingPlatform = lift;
    steps(1);

    // The rows share one scene and each starts from the state the row before left, so their order
    // matters. A figure in the air at overB is expected unpressed in one row and pressed in
    // another, only because the row between them pressed the button.
    struct Step {
        const char* name;
        Vector2 crateAt;
        Vector2 walkerAt;
        bool grounded;
        bool pressed;
        std::string sound;  // played by this step, if any
    };
    const Vector2 onA{-1.0f, 30.5f}, onB{1.0f, 30.5f};
    // The walker is 1.6 high, so a centre at 30.8 puts its feet at 30.0, while overB lifts them to
    // 30.4.
    const Vector2 standA{-1.0f, 30.8f}, standB{1.0f, 30.8f};
    // Its feet 0.2 over the cap, inside the cast's reach.
    const Vector2 overB{1.0f, 31.2f};
    // Halfway across it still rests on the edges of both.
    const Vector2 between{0.0f, 30.5f};
    // Pushed on past the second: clear of both.
    const Vector2 past{3.0f, 30.5f};
    // A sound is expected just where pressed differs from the row above: the switch sound on going
    // down, the click on coming up, and nothing while the state holds.
    const Step steps_[] = {
        {"nothing on them", kAway, kAway, true, false, ""},
        {"the crate on the first presses", onA, kAway, true, true, "sfx_switch"},
        {"moved onto the second it stays pressed", onB, kAway, true, true, ""},
        {"halfway across it is still on them", between, kAway, true, true, ""},
        {"pushed off past the second it releases", past, kAway, true, false, "sfx_click"},
        {"a figure in the air over one does not press", kAway, overB, false, false, ""},
        {"standing on one it presses", kAway, standB, true, true, "sfx_switch"},
        {"jumping from it does not release", kAway, overB, false, true, ""},
        {"landing on the other keeps it pressed", kAway, standA, true, true, ""},
        {"gone, it releases", kAway, kAway, true, false, "sfx_click"},
    };
    for (const Step& s : steps_) {
        SCOPED_TRACE(s.name);
        // The last row's sound has to run out first, or it would be counted as this row's.
        runFor(2.0);
        ASSERT_EQ(sounding("sfx_switch") + sounding("sfx_click"), 0) << "the last sound is over";
        // Both bodies are placed in every row, the unused one at kAway, so nothing is left
        // standing from the row before.
        crate->transform().setPosition(engine::Vector3(s.crateAt));
        w.set(s.walkerAt, 0.0f, s.grounded);
        steps(2);
        EXPECT_EQ(buttons->moveToEnd, s.pressed);
        EXPECT_EQ(sounding("sfx_switch"), s.sound == "sfx_switch" ? 1 : 0);
        EXPECT_EQ(sounding("sfx_click"), s.sound == "sfx_click" ? 1 : 0);
        // Ten steps after the change both caps must be at rest, whichever of the two is stood on:
        // one press lowers the pair.
        steps(8);
        for (const engine::Ref<engine::Transform>& cap : buttons->buttons)
            EXPECT_NEAR(cap.tryGet()->localPosition().y,
                        s.pressed ? buttons->downLocal.y : buttons->upLocal.y, 1e-4f);
        // At 2 units a second the lift needs one second for its two units; the ten steps already
        // run are the margin.
        runFor(1.0);
        EXPECT_NEAR(lift->transform().position().y, s.pressed ? 32.0f : 30.0f, 0.01f)
            << "the lift at its " << (s.pressed ? "end" : "start");
    }
}

TEST_F(SwitchButtonTest, TheSwitchStartsItsPlatformOnceAndOnlyForThePlayer) {
    struct Case {
        const char* name;
        bool button;
        float handleY, handleAngle;
    };
    // The two rows differ in how the handle answers: the lever rises by 0.1 and turns to -60, the
    // button sinks by 0.1 without turning.
    const Case cases[] = {{"a lever tips", false, 0.1f, -60.0f},
                          {"a button sinks", true, -0.1f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kit::PathMovingPlatform* lift = makeLift(kLiftAt);
        // The fixture's lift waits for a request. Here it would set off by itself, so its standing
        // still below shows that the switch holds it.
        lift->setMoveOnStart(true);
        GameObject* o = built("Switch", kAt, &SwitchPrefabs::BuildSwitchPlatform);
        auto* sw = o->getComponent<SwitchPlatform>();
        sw->platform = lift;
        sw->button = c.button;
        steps(1);
        // In its first step the switch has kept the lift's speed of 2 in platformSpeed and set the
        // lift's own to 0; pressing gives it back.
        EXPECT_FLOAT_EQ(sw->platformSpeed, 2.0f);
        EXPECT_FLOAT_EQ(lift->movementSpeed(), 0.0f);
        runFor(1.0);
        EXPECT_FLOAT_EQ(lift->transform().position().y, 30.0f) << "it waits for the switch";

        // The crate goes to the same point as the player below, so that who touches the switch is
        // the only difference.
        GameObject* crate = dynamicBox("Crate", {0.0f, 30.4f}, {0.5f, 0.5f});
        crate->getComponent<engine::Rigidbody2D>()->setGravityScale(0.0f);
        steps(2);
        EXPECT_FALSE(sw->isActive) << "only the player presses it";
        GameObject::destroy(crate);

        touch(player->gameObject(), {0.0f, 30.4f});
        EXPECT_TRUE(sw->isActive);
        EXPECT_FLOAT_EQ(lift->movementSpeed(), 2.0f);
        EXPECT_EQ(sounding("sfx_switch"), 1);
        // Long enough for the handle to come to rest and for the lift to cover about 1.2 units,
        // well past the 30.5 checked.
        runFor(0.6);
        const engine::Transform* handle = sw->handle.tryGet();
        EXPECT_NEAR(handle->localPosition().y, c.handleY, 1e-4f);
        // Euler angles may come back as 300 for a turn of -60, so the angle is brought into the
        // half turn either side before comparing.
        EXPECT_NEAR(LeverSwitch::SignedAngle(handle->localEulerAngles().z), c.handleAngle, 1e-3f);
        EXPECT_GT(lift->transform().position().y, 30.5f) << "it moves";

        leave(player->gameObject());
        // The first sound must be over, so that a count of zero means the second touch played
        // nothing.
        runFor(2.0);
        touch(player->gameObject(), {0.0f, 30.4f});
        EXPECT_EQ(sounding("sfx_switch"), 0) << "it works once";
        leave(player->gameObject());
        GameObject::destroy(o);
        GameObject::destroy(lift->gameObject());
        steps(1);
    }
}

TEST_F(SwitchButtonTest, AButtonGoesDownWhileThePlayerStandsOnIt) {
    GameObject* o = built("Button", kAt, &SwitchPrefabs::BuildButtonSwitch);
    auto* button = o->getComponentInChildren<ButtonSwitch>();
    steps(1);
    // The cap is the object that carries ButtonSwitch, and its height is compared in local
    // coordinates, so kAt plays no part.
    const auto capY = [&] { return button->transform().localPosition().y; };
    EXPECT_FLOAT_EQ(capY(), button->upLocal.y);
    touch(player->gameObject(), {0.0f, 30.6f});
    // The cap must have arrived by now, not merely be close: the comparison allows no more than
    // rounding.
    runFor(0.2);
    EXPECT_FLOAT_EQ(capY(), button->downLocal.y);
    leave(player->gameObject());
    runFor(0.2);
    EXPECT_FLOAT_EQ(capY(), button->upLocal.y);
}

}  // namespace
}  // namespace game
