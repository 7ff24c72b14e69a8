// The levers: how a walker tips them frame by frame, what they send their platform or fan, and
// when they stay quiet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animator.hpp"
#include "game/objects/item_fan.hpp"
#include "game/objects/lever_switch.hpp"
#include "game/objects/switch_prefabs.hpp"
#include "game/objects/toggle_fan_switch.hpp"
#include "game/objects/toggle_switch.hpp"
#include "tests/game/objects/switch_fixture.hpp"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector2;

// One frame of a walk: over the lever or away from it, the walk's speed, on the ground or not.
struct Frame {
    // Chooses between kOver and kAway in walk().
    bool over;
    // The sign is the direction, positive to the right, and the size scales the tipping: 1 turns
    // the lever 20 a frame, 0.5 turns it 10.
    float speed;
    bool grounded = true;
};

// n must not be negative: the cast would turn -1 into an enormous length.
std::vector<Frame> Repeat(int n, Frame f) {
    return std::vector<Frame>(static_cast<std::size_t>(n), f);
}
// Takes its first list by value and appends to that copy, so calls can be nested. Three frames
// right, one off and five left make a list of nine.
std::vector<Frame> Then(std::vector<Frame> a, const std::vector<Frame>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const Frame kRight{true, 1.0f};
const Frame kLeft{true, -1.0f};
const Frame kHalfRight{true, 0.5f};
const Frame kStill{true, 0.0f};
// Away from the lever and standing still at once, so this one frame ends the walk and lets the
// next one count as new.
const Frame kOff{false, 0.0f};
const Frame kJumpRight{true, 1.0f, false};

// The tests describe a walk as a list of Frames and play it through walk(), one frame to a step,
// reading the lever after each. Expected values can therefore be listed by frame number. The
// walker must exist before the lever is built, and each case builds its own set of objects,
// because the lever's angle would otherwise carry over.
class SwitchLeverTest : public test::SwitchFixture {
protected:
    static constexpr Vector2 kAt{0.0f, 30.0f};
    // Standing on the lever's ground.
    static constexpr Vector2 kOver{0.0f, 30.8f};

    void walk(const Walker& w, const Frame& f) {
        // The walker is set before the step, so the lever sees this frame's place and speed within
        // the same step.
        w.set(f.over ? kOver : kAway, f.speed, f.grounded);
        steps(1);
    }
};

TEST_F(SwitchLeverTest, AnglesComeIntoTheHalfTurnEitherSide) {
    struct Case {
        float in, out;
    };
    // Whole turns are taken off or added until the angle fits: 190 - 360 = -170, and -190 + 360 =
    // 170. The half turn itself stays positive, so 540 gives 180 and not -180.
    const Case cases[] = {{0, 0},    {40, 40},    {-40, -40}, {180, 180},  {190, -170}, {350, -10},
                          {370, 10}, {-370, -10}, {540, 180}, {-190, 170}, {720, 0},    {-720, 0}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(LeverSwitch::SignedAngle(c.in), c.out) << c.in;
}

// The angle after each frame, and the frames in which the platform is sent (+1 to its end,
// -1 to its start).
TEST_F(SwitchLeverTest, AWalkerTipsTheLeverAndItSendsItsPlatformOncePerSide) {
    // angles needs an entry for each frame, as it is read without a bounds check. sent may be
    // shorter; frames past its end are expected to send nothing.
    struct Case {
        const char* name;
        float fromRight;
        std::vector<Frame> frames;
        std::vector<float> angles;
        std::vector<int> sent;
    };
    // The first walking frame over the lever turns nothing, whether the walker has just arrived or
    // was standing there. After that full speed gives -20, then -40, where it stops. On the way
    // back from -40 the angles are -40, -20, 0, 20, 40, and the platform is sent back on reaching
    // 0, while on the way out it is sent at -20: the lever must be past the middle to count as
    // tipped.
    const Case cases[] = {
        {"walking right onto it tips it clockwise 20 a frame to -40, sending once past 0",
         1.0f,
         Repeat(5, kRight),
         {0, -20, -40, -40, -40},
         {0, 1, 0, 0, 0}},
        {"at half speed, 10 a frame", 1.0f, Repeat(4, kHalfRight), {0, -10, -20, -30}, {0, 1}},
        {"walking back without leaving turns nothing",
         1.0f,
         Then(Repeat(3, kRight), Repeat(3, kLeft)),
         {0, -20, -40, -40, -40, -40},
         {0, 1}},
        {"walking back after leaving brings it over to the other side",
         1.0f,
         Then(Then(Repeat(3, kRight), {kOff}), Repeat(5, kLeft)),
         {0, -20, -40, -40, -40, -20, 0, 20, 40},
         {0, 1, 0, 0, 0, 0, -1, 0, 0}},
        {"the walk it began with is what counts, not the last one before it left",
         1.0f,
         Then(Then(Repeat(2, kRight), {kOff}), Repeat(3, kRight)),
         {0, -20, -20, -20, -40, -40},
         {0, 1}},
        {"standing still on it first, then walking",
         1.0f,
         Then(Repeat(2, kStill), Repeat(3, kRight)),
         {0, 0, 0, -20, -40},
         {0, 0, 0, 1, 0}},
        {"in the air over it nothing turns", 1.0f, Repeat(4, kJumpRight), {0, 0, 0, 0}, {}},
        {"with fromRight -1 tipping clockwise sends nothing",
         -1.0f,
         Repeat(4, kRight),
         {0, -20, -40, -40},
         {}},
        {"with fromRight -1 tipping anticlockwise sends it to its end",
         -1.0f,
         Repeat(4, kLeft),
         {0, 20, 40, 40},
         {0, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Walker w = makeWalker();
        kit::PathMovingPlatform* lift = makeLift({10.0f, 30.0f});
        GameObject* o = built("Lever", kAt, &SwitchPrefabs::BuildToggleSwitch);
        auto* lever = o->getComponent<ToggleSwitch>();
        // Set before the first step, so the lever never runs with another side or without its
        // platform.
        lever->fromRight = c.fromRight;
        lever->movingPlatform = lift;
        steps(1);
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            const bool before = lever->moveToEnd;
            walk(w, c.frames[i]);
            EXPECT_NEAR(lever->Angle(), c.angles[i], 1e-3f) << "frame " << i + 1;
            // A send is read from the flag changing during this one frame: +1 if it is now true,
            // -1 if it is now false, 0 if it stayed.
            const int sent = lever->moveToEnd == before ? 0 : (lever->moveToEnd ? 1 : -1);
            EXPECT_EQ(sent, i < c.sent.size() ? c.sent[i] : 0) << "frame " << i + 1;
        }
        // The walker leaves before anything is destroyed, and a last step runs before the next
        // case builds at the same place.
        walk(w, kOff);
        GameObject::destroy(o);
        GameObject::destroy(lift->gameObject());
        GameObject::destroy(w.object);
        steps(1);
    }
}

TEST_F(SwitchLeverTest, ASwitchOverMovesThePlatformAndSoundsOnce) {
    const Walker w = makeWalker();
    kit::PathMovingPlatform* lift = makeLift({10.0f, 30.0f});
    GameObject* o = built("Lever", kAt, &SwitchPrefabs::BuildToggleSwitch);
    o->getComponent<ToggleSwitch>()->movingPlatform = lift;
    steps(1);
    // The lever reaches its stop at -40 in the third frame; the other three must not add a sound.
    for (int i = 0; i < 6; ++i)
        walk(w, kRight);
    EXPECT_EQ(sounding("sfx_switch"), 1);
    // The lift needs one second for its path. The wait also lets the first sound end, so that the
    // count of one after the way back is the second sound alone.
    runFor(1.5);
    EXPECT_NEAR(lift->transform().position().y, 32.0f, 0.01f) << "at its end";
    // Back over it the other way: to the start, with a second sound.
    walk(w, kOff);
    for (int i = 0; i < 6; ++i)
        walk(w, kLeft);
    EXPECT_EQ(sounding("sfx_switch"), 1);
    runFor(1.5);
    EXPECT_NEAR(lift->transform().position().y, 30.0f, 0.01f) << "back at its start";
}

// The fan lever's rest pose follows the fan, and a fan that may not be stopped stays on
// however the lever is tipped, without a sound from the lever.
TEST_F(SwitchLeverTest, TheFanLeverFollowsItsFanUnlessTheFanCannotStop) {
    // fanOnAfter is checked on both the lever and the fan, and sounds is the number of
    // switch-overs expected in the whole walk.
    struct Case {
        const char* name;
        bool defaultOn, canTurnOff;
        float fromRight;
        float restAngle;
        std::vector<Frame> frames;
        bool fanOnAfter;
        int sounds;
    };
    // The kOff frame is needed: without leaving, walking back is still part of the first walk and
    // would turn nothing.
    const std::vector<Frame> rightThenBack =
        Then(Then(Repeat(4, kRight), {kOff}), Repeat(5, kLeft));
    // With fromRight 1 the lever rests at 40 for a fan that is off and at -40 for one that is on,
    // the side it would have been tipped to; fromRight -1 swaps them. A walk to the right
    // therefore tips an off lever on.
    const Case cases[] = {
        {"off at rest, tipped on", false, true, 1.0f, 40, Repeat(6, kRight), true, 1},
        {"on at rest, tipped off", true, true, 1.0f, -40, Repeat(6, kLeft), false, 1},
        {"rest pose mirrored with fromRight -1", true, true, -1.0f, 40, {}, true, 0},
        {"an unstoppable fan turned on stays on when tipped back", false, false, 1.0f, 40,
         rightThenBack, true, 1},
        {"an unstoppable fan on from the start ignores the lever", true, false, 1.0f, -40,
         Repeat(6, kLeft), true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Walker w = makeWalker();
        GameObject* fanObject = built("Fan", {10.0f, 30.0f}, &SwitchPrefabs::BuildItemFan);
        auto* fan = fanObject->getComponent<ItemFan>();
        // Both fan fields must be in place before the first step, since the fan's state and the
        // lever's rest angle are checked right after it.
        fan->defaultOn = c.defaultOn;
        fan->canTurnOff = c.canTurnOff;
        GameObject* o = built("Fan Lever", kAt, &SwitchPrefabs::BuildToggleFanSwitch);
        auto* lever = o->getComponent<ToggleFanSwitch>();
        lever->fan = fan;
        lever->fromRight = c.fromRight;
        steps(1);
        EXPECT_NEAR(lever->Angle(), c.restAngle, 1e-3f);
        EXPECT_EQ(fan->running(), c.defaultOn);
        int switchOvers = 0;
        for (const Frame& f : c.frames) {
            const bool before = lever->fanOn;
            walk(w, f);
            // Each switch-over sounds at once; a lever that stays quiet plays nothing.
            if (lever->fanOn != before) {
                // At least one, not exactly one, so that an earlier sound still playing does not
                // fail the check.
                EXPECT_GE(sounding("sfx_switch"), 1);
                ++switchOvers;
            }
        }
        runFor(2.0);
        EXPECT_EQ(sounding("sfx_switch"), 0) << "nothing more than the switch-overs";
        EXPECT_EQ(switchOvers, c.sounds);
        EXPECT_EQ(lever->fanOn, c.fanOnAfter);
        EXPECT_EQ(fan->running(), c.fanOnAfter);
        // One step is enough to tell: any spin changes the angle, and an indicator at rest must
        // give exactly the same value twice.
        const float indicator = lever->switchIndicator.tryGet()->localEulerAngles().z;
        steps(1);
        EXPECT_EQ(lever->switchIndicator.tryGet()->localEulerAngles().z != indicator, c.fanOnAfter)
            << "the indicator spins only while the fan runs";
        GameObject::destroy(o);
        GameObject::destroy(fanObject);
        GameObject::destroy(w.object);
        steps(1);
    }
}

// Asked directly: a running fan that may not be stopped ignores "off"; stopped, it starts.
TEST_F(SwitchLeverTest, AFanThatCannotStopOnlyRefusesOff) {
    struct Case {
        const char* name;
        bool defaultOn, canTurnOff, status, runningAfter;
    };
    // Asking for "off" fails only when the fan may not stop, and asking for "on" works whatever
    // canTurnOff says. Just the first row ends with the fan stopped.
    const Case cases[] = {
        {"on, may stop, off", true, true, false, false},
        {"on, may not stop, off", true, false, false, true},
        {"off, may not stop, on", false, false, true, true},
        {"off, may stop, on", false, true, true, true},
        {"on, may not stop, on", true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* o = built("Fan", {0.0f, 30.0f}, &SwitchPrefabs::BuildItemFan);
        auto* fan = o->getComponent<ItemFan>();
        fan->defaultOn = c.defaultOn;
        fan->canTurnOff = c.canTurnOff;
        // The fan takes up defaultOn in this step, so the request below meets one that is already
        // running or already stopped.
        steps(1);
        fan->ToggleFanSwitch(c.status);
        EXPECT_EQ(fan->running(), c.runningAfter);
        // The particles and the animator have to agree with running() straight after the call,
        // with no step in between.
        EXPECT_EQ(fan->effect.tryGet()->activeSelf(), c.runningAfter);
        EXPECT_EQ(fan->animator.tryGet()->enabled(), c.runningAfter);
        GameObject::destroy(o);
        steps(1);
    }
}

}  // namespace
}  // namespace game
