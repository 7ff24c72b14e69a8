// Timing, loops, callbacks, kill and complete, lifetime and time base of tweens.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/math/animation_curve.hpp"
#include "packages/tween/tween_handle.hpp"
#include "packages/tween/tween_manager.hpp"
#include "packages/tween/tweens.hpp"
#include "tests/packages/tween/tween_fixture.hpp"

namespace tween {
namespace {

using engine::Ease;
using engine::GameObject;
using engine::Vector3;

class TweenTest : public test::TweenFixture {
public:
    float x = 0.0f;

    // Linear, so that each frame moves x by an equal share and the tests can state round numbers.
    // A test that wants another ease sets it on the returned handle, which replaces this one.
    TweenHandle toX(float end, float duration) {
        return to<float>([this] { return x; }, [this](const float& v) { x = v; }, end, duration)
            .setEase(Ease::Linear);
    }
    // Records every callback of the handle into trace, tagged.
    TweenHandle traced(TweenHandle h, const std::string& tag = "") {
        // The lambdas copy tag because the reference ends with this call while the callbacks run
        // in later frames. A test that sets onUpdate again afterwards replaces the tracing one.
        return h.onStart([this, tag] { trace.push_back(tag + "start"); })
            .onUpdate([this, tag] { trace.push_back(tag + "update"); })
            .onComplete([this, tag] { trace.push_back(tag + "complete"); })
            .onKill([this, tag] { trace.push_back(tag + "kill"); });
    }
};

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEndsNotAtCreation) {
    TweenHandle h = traced(toX(1.0f, 1.0f).setDelay(0.5f));
    step();
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_TRUE(trace.empty());
    x = 0.2f;  // another tween squashes the value while this one waits
    // The delay ends exactly on this frame. The tween starts and updates with no progress yet, so
    // x stays at the 0.2 it has just read.
    step();
    EXPECT_EQ(trace, (std::vector<std::string>{"start", "update"}));
    EXPECT_FLOAT_EQ(x, 0.2f);
    step();
    EXPECT_FLOAT_EQ(x, 0.2f + 0.8f * 0.25f);
    step(3);
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_FALSE(h.isActive());
}

TEST_F(TweenTest, ADelayedTweenStartsFromTheValueAnEarlierTweenEndedOn) {
    // A squash and its delayed rebound, started together: the rebound must start from the
    // squashed value whatever the frame length.
    for (double frameLength : {1.0 / 60.0, 1.0 / 30.0, 0.02, 0.013, 0.1}) {
        x = 1.0f;
        float startedFrom = -1.0f;
        toX(0.2f, 0.1f).setEase(Ease::OutQuad);
        // The squash's end and the rebound's start can fall in one frame: with 0.013 s both are
        // passed on the eighth, at 0.104 s. The squash was created first, so it writes its exact
        // end before the rebound reads its start.
        toX(1.0f, 0.3f).setEase(Ease::OutBounce).setDelay(0.1f).onStart([&] { startedFrom = x; });
        frames(40, frameLength);
        EXPECT_EQ(startedFrom, 0.2f) << "frames of " << frameLength << " s";
        EXPECT_FLOAT_EQ(x, 1.0f);
    }
}

struct LoopCase {
    const char* name;
    LoopType type;
    int loops;
    std::vector<float> values;  // after each quarter-second frame of a half-second tween
    bool completes;
};

void PrintTo(const LoopCase& c, std::ostream* os) {
    *os << c.name;
}

class LoopTable : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopTable, ValuesFrameByFrame) {
    const LoopCase& c = GetParam();
    int completions = 0;
    // Each frame is half a loop. Completions are counted to show that onComplete runs once at the
    // end of all loops, not once per loop.
    TweenHandle h = toX(1.0f, 0.5f).setLoops(c.loops, c.type).onComplete([&] { ++completions; });
    for (std::size_t i = 0; i < c.values.size(); ++i) {
        step();
        EXPECT_FLOAT_EQ(x, c.values[i]) << "frame " << i + 1;
    }
    EXPECT_EQ(h.isActive(), !c.completes);
    EXPECT_EQ(completions, c.completes ? 1 : 0);
}

// On a frame that falls on the border of two loops, Restart already shows the next loop's start,
// so its second value is 0; the last loop has no successor and stays at 1. Yoyo ends at 0 after an
// even count of loops and at 1 after an odd one, and Incremental adds 1 per loop.
INSTANTIATE_TEST_SUITE_P(
    Loops, LoopTable,
    ::testing::Values(
        LoopCase{"restart", LoopType::Restart, 2, {0.5f, 0.0f, 0.5f, 1.0f}, true},
        LoopCase{"yoyo", LoopType::Yoyo, 2, {0.5f, 1.0f, 0.5f, 0.0f}, true},
        LoopCase{"yoyoOdd", LoopType::Yoyo, 3, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f}, true},
        LoopCase{
            "incremental", LoopType::Incremental, 3, {0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f}, true},
        LoopCase{"restartForever",
                 LoopType::Restart,
                 kForever,
                 {0.5f, 0.0f, 0.5f, 0.0f, 0.5f, 0.0f, 0.5f, 0.0f},
                 false},
        LoopCase{"incrementalForever",
                 LoopType::Incremental,
                 kForever,
                 {0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 3.5f, 4.0f},
                 false}),
    [](const auto& tc) { return std::string(tc.param.name); });

struct StopCase {
    const char* name;
    int framesBefore;  // frames of a one-second tween run before the action
    std::function<void(TweenHandle&)> action;
    std::vector<std::string> trace;
    float value;
};

void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.name;
}

class StopTable : public TweenTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopTable, CallbackOrderAndFinalValue) {
    const StopCase& c = GetParam();
    // A row with no frames before the action gets a delay of one second, so the action hits a
    // tween that is still waiting.
    TweenHandle h = traced(toX(1.0f, 1.0f).setDelay(c.framesBefore == 0 ? 1.0f : 0.0f));
    step(c.framesBefore);
    trace.clear();
    c.action(h);
    EXPECT_EQ(trace, c.trace);
    EXPECT_FLOAT_EQ(x, c.value);
    EXPECT_FALSE(h.isActive());
    // Nothing more happens afterwards, and stopping again is harmless.
    trace.clear();
    // Two seconds cover the longest row: one of delay and one of tween.
    step(8);
    h.kill();
    h.complete();
    EXPECT_TRUE(trace.empty());
    EXPECT_FLOAT_EQ(x, c.value);
}

// A plain kill leaves the value where it is: 0.5 after two of four frames. kill(true) and
// complete() write the end value first, and a tween that was still waiting gets its start callback
// before that update.
INSTANTIATE_TEST_SUITE_P(
    Stops, StopTable,
    ::testing::Values(
        StopCase{"killKeepsTheValue", 2, [](TweenHandle& h) { h.kill(); }, {"kill"}, 0.5f},
        StopCase{"killCompleting",
                 2,
                 [](TweenHandle& h) { h.kill(true); },
                 {"update", "complete", "kill"},
                 1.0f},
        StopCase{"completeNow",
                 1,
                 [](TweenHandle& h) { h.complete(); },
                 {"update", "complete", "kill"},
                 1.0f},
        StopCase{"completeDuringDelayStartsFirst",
                 0,
                 [](TweenHandle& h) { h.complete(); },
                 {"start", "update", "complete", "kill"},
                 1.0f},
        StopCase{"killDuringDelay", 0, [](TweenHandle& h) { h.kill(); }, {"kill"}, 0.0f}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(TweenTest, NaturalEndRunsTheFinalValueBeforeCompleteAndKill) {
    traced(toX(1.0f, 0.5f));
    step(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"start", "update", "update", "complete", "kill"}));
    EXPECT_FLOAT_EQ(x, 1.0f);
}

TEST_F(TweenTest, CompletionSeesTheExactEndValue) {
    float seen = -1.0f;
    toX(0.3f, 0.75f).setEase(Ease::OutBack).onComplete([&] { seen = x; });
    step(3);
    // Compared exactly, not nearly: OutBack overshoots before it settles, so the end has to be
    // written as given and not as the ease's rounded result.
    EXPECT_EQ(seen, 0.3f);
}

TEST_F(TweenTest, ZeroDurationAppliesItsEndAtTheFirstUpdate) {
    traced(toX(1.0f, 0.0f));
    EXPECT_FLOAT_EQ(x, 0.0f);
    step();
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_EQ(trace, (std::vector<std::string>{"start", "update", "complete", "kill"}));
}

struct Owner : engine::Component {};

TEST_F(TweenTest, DestroyedTargetEndsTheTweenSilently) {
    auto* owner = object->addComponent<Owner>();
    TweenHandle moved =
        traced(moveLocal(target, Vector3{4, 0, 0}, 1.0f).setEase(Ease::Linear), "move.");
    // This tween knows only a getter and a setter, so setLink is what ties its life to the object.
    // The move above is tied to it through the transform.
    TweenHandle linked = traced(toX(1.0f, 1.0f).setLink(*owner), "value.");
    step();
    const Vector3 before = target.localPosition();
    const float xBefore = x;
    trace.clear();
    GameObject::destroy(object);
    EXPECT_FALSE(moved.isActive());
    EXPECT_FALSE(linked.isActive());
    // Late calls on the ended handles must not write the end value or run a callback; not even
    // onKill is heard.
    moved.kill(true);
    linked.complete();
    step(8);
    EXPECT_TRUE(trace.empty());
    EXPECT_FLOAT_EQ(x, xBefore);
    EXPECT_EQ(before, Vector3(1, 0, 0));
    EXPECT_EQ(manager.activeCount(), 0u);
    EXPECT_EQ(logs.errors(), 0);
}

TEST_F(TweenTest, TargetDestroyedByItsOwnLastUpdateGetsNoCompletion) {
    // Replaces the tracing onUpdate, which is why the trace has no update. The first frame is also
    // the last one, so the object goes away between the final value and the completion, and
    // neither complete nor kill follows.
    traced(moveLocalX(target, 1.0f, 0.25f)).onUpdate([this] { GameObject::destroy(object); });
    step();
    EXPECT_EQ(trace, (std::vector<std::string>{"start"}));
    EXPECT_EQ(manager.activeCount(), 0u);
}

TEST_F(TweenTest, InactiveTargetsKeepTweening) {
    TweenHandle h = moveLocalX(target, 1.0f, 0.5f).setEase(Ease::Linear);
    object->setActive(false);
    step(2);
    EXPECT_FLOAT_EQ(target.localPosition().x, 1.0f);
    EXPECT_FALSE(h.isActive());
}

TEST_F(TweenTest, GameTimeFreezesAtTimeScaleZeroRealTimeDoesNot) {
    float game = 0.0f;
    float real = 0.0f;
    to<float>([&] { return game; }, [&](const float& v) { game = v; }, 1.0f, 1.0f)
        .setEase(Ease::Linear);
    to<float>([&] { return real; }, [&](const float& v) { real = v; }, 1.0f, 1.0f)
        .setEase(Ease::Linear)
        .setRealTime();
    engine::Time::setTimeScale(0.0f);
    step(2);
    EXPECT_FLOAT_EQ(game, 0.0f);
    EXPECT_FLOAT_EQ(real, 0.5f);
    // Two frames at half speed give the game tween 2 * 0.25 * 0.5 = 0.25 of its second, while the
    // real-time one gets its remaining half.
    engine::Time::setTimeScale(0.5f);
    step(2);
    EXPECT_FLOAT_EQ(game, 0.25f);
    EXPECT_FLOAT_EQ(real, 1.0f);
}

TEST_F(TweenTest, TweensOnOnePropertyAllRunInCreationOrder) {
    traced(toX(10.0f, 1.0f), "a.");
    traced(toX(20.0f, 1.0f), "b.");
    step();
    EXPECT_EQ(trace, (std::vector<std::string>{"a.start", "a.update", "b.start", "b.update"}));
    // b read the value a had just written, and wrote last.
    EXPECT_FLOAT_EQ(x, 2.5f + (20.0f - 2.5f) * 0.25f);
}

TEST_F(TweenTest, ATweenMadeDuringAFrameFirstUpdatesInTheNext) {
    TweenHandle second;
    // The new tween is made in the middle of a frame and gets no time from it, so x is still 1
    // afterwards and the half-second tween needs two frames of its own.
    toX(1.0f, 0.25f).onComplete([&] { second = toX(0.0f, 0.5f); });
    step();
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_TRUE(second.isActive());
    step();
    EXPECT_FLOAT_EQ(x, 0.5f);
    step();
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_FALSE(second.isActive());
}

TEST_F(TweenTest, RelativeFromAndBlendForms) {
    x = 2.0f;
    toX(3.0f, 0.5f).setRelative();
    step(2);
    EXPECT_FLOAT_EQ(x, 5.0f);

    // A from-tween shows its from value at once and ends at the value it found.
    toX(0.0f, 0.5f).from();
    EXPECT_FLOAT_EQ(x, 0.0f);
    step(2);
    EXPECT_FLOAT_EQ(x, 5.0f);

    // With true the from value counts from the present one: 5 - 1 = 4, and the tween runs back to
    // 5.
    toX(-1.0f, 0.5f).from(true);
    EXPECT_FLOAT_EQ(x, 4.0f);
    step(2);
    EXPECT_FLOAT_EQ(x, 5.0f);

    // Blending steps add up, and other writes in between are kept.
    auto get = [this] { return x; };
    auto set = [this](const float& v) { x = v; };
    // Each blend adds just its step since the last frame: +5 and -1 on the first. That is why the
    // 100 written in between survives, where a tween with a fixed start and end would overwrite
    // it.
    blendBy<float>(get, set, 10.0f, 0.5f).setEase(Ease::Linear);
    blendBy<float>(get, set, -4.0f, 1.0f).setEase(Ease::Linear);
    step();
    x += 100.0f;
    step(3);
    EXPECT_FLOAT_EQ(x, 5.0f + 10.0f - 4.0f + 100.0f);
}

TEST_F(TweenTest, KillAndCompleteByTarget) {
    auto* other = GameObject::create("other");
    traced(moveLocalX(target, 5.0f, 1.0f), "a.");
    traced(scale(target, 2.0f, 1.0f), "b.");
    traced(moveLocalX(other->transform(), 5.0f, 1.0f), "other.");
    step();
    EXPECT_TRUE(isTweening(target));
    EXPECT_TRUE(isTweening(*object));
    trace.clear();
    // The transform's tweens are found by its object as well.
    EXPECT_EQ(complete(*object), 2);
    // Each tween runs through its last callbacks before the next one begins, in creation order.
    EXPECT_EQ(trace, (std::vector<std::string>{"a.update", "a.complete", "a.kill", "b.update",
                                               "b.complete", "b.kill"}));
    EXPECT_FLOAT_EQ(target.localPosition().x, 5.0f);
    EXPECT_EQ(target.localScale(), Vector3(2, 2, 2));
    EXPECT_FALSE(isTweening(target));
    EXPECT_TRUE(isTweening(other->transform()));
    trace.clear();
    EXPECT_EQ(kill(other->transform()), 1);
    EXPECT_EQ(trace, (std::vector<std::string>{"other.kill"}));
    EXPECT_EQ(kill(target), 0);
}

TEST_F(TweenTest, PausedTweensHoldAndResume) {
    TweenHandle h = toX(1.0f, 1.0f);
    step();
    h.pause();
    EXPECT_TRUE(h.isActive());
    EXPECT_FALSE(h.isPlaying());
    const float held = x;
    // One second of frames, enough to have ended the tween if its time had run on during the
    // pause.
    step(4);
    EXPECT_FLOAT_EQ(x, held);
    h.play();
    EXPECT_TRUE(h.isPlaying());
    step(3);
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_FALSE(h.isPlaying());
}

TEST_F(TweenTest, AThrowingCallbackStopsOnlyItsOwnTween) {
    TweenHandle bad = toX(1.0f, 1.0f).onUpdate([] { throw std::runtime_error("bad update"); });
    float y = 0.0f;
    // Made after the throwing tween, so in the first frame it updates after the throw. An
    // exception that escaped the update loop would keep it from running.
    TweenHandle good = to<float>([&] { return y; }, [&](const float& v) { y = v; }, 1.0f, 0.5f);
    step(2);
    EXPECT_FALSE(bad.isActive());
    EXPECT_FLOAT_EQ(y, 1.0f);
    // One error for two frames: the first throw ends the tween, so there is no second.
    EXPECT_EQ(logs.errors("bad update"), 1);
}

// Writes the frame's callbacks into the fixture's trace.
struct FramePhases : engine::Component {
    // Must point to a vector before the first frame, as both callbacks write through it.
    std::vector<std::string>* out = nullptr;
    void onUpdate() override { out->push_back("onUpdate"); }
    void onLateUpdate() override { out->push_back("onLateUpdate"); }
};

TEST_F(TweenTest, TweensUpdateAfterPerFrameCallbacksAndBeforeLateOnes) {
    auto* phases = object->addComponent<FramePhases>();
    phases->out = &trace;
    toX(1.0f, 1.0f).onUpdate([this] { trace.push_back("tween"); });
    step();
    EXPECT_EQ(trace, (std::vector<std::string>{"onUpdate", "tween", "onLateUpdate"}));
}

TEST_F(TweenTest, PlaneVectorsTweenLikeAnyValue) {
    // The shape of a UI rectangle's anchored position or size.
    engine::Vector2 anchored{0, 0};
    to<engine::Vector2>([&] { return anchored; }, [&](const engine::Vector2& v) { anchored = v; },
                        {40, -20}, 0.5f)
        .setEase(Ease::Linear);
    step();
    EXPECT_EQ(anchored, (engine::Vector2{20, -10}));
    step();
    EXPECT_EQ(anchored, (engine::Vector2{40, -20}));
}

// The parameters are references and the coroutine copies neither object, so both must outlive the
// routine. Each wait resumes once its tween has ended, which makes the second move start from -1.
engine::Routine squashThenRebound(engine::Transform& t, std::vector<std::string>& trace) {
    co_await moveLocalY(t, -1.0f, 0.5f).wait();
    trace.push_back("down");
    co_await moveLocalY(t, 0.0f, 0.25f).setEase(Ease::OutQuart).wait();
    trace.push_back("up");
}

TEST_F(TweenTest, RoutinesCanWaitForATween) {
    auto* host = object->addComponent<Owner>();
    host->startRoutine(squashThenRebound(target, trace));
    step(2);
    EXPECT_FLOAT_EQ(target.localPosition().y, -1.0f);
    // The second tween lasts one frame, yet "up" is not expected within these two, as resuming the
    // routine takes time of its own.
    step(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"down"}));
    step(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"down", "up"}));
    EXPECT_FLOAT_EQ(target.localPosition().y, 0.0f);
}

TEST_F(TweenTest, OneManagerPerApplication) {
    EXPECT_EQ(&TweenManager::of(app), &manager);
    EXPECT_EQ(&TweenManager::current(), &manager);
}

TEST_F(TweenTest, WithoutAnEaseATweenSlowsIntoItsEnd) {
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
    // Not made through toX, which would set Linear. OutQuad at half time gives 1 - 0.5 * 0.5 =
    // 0.75.
    to<float>([this] { return x; }, [this](const float& v) { x = v; }, 1.0f, 1.0f);
    step(2);
    EXPECT_FLOAT_EQ(x, 0.75f);
}

TEST_F(TweenTest, CustomCurvesShapeTheProgress) {
    // There and back: a curve may end anywhere.
    toX(2.0f, 1.0f)
        .setEase(engine::AnimationCurve::linear({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}}));
    step();
    EXPECT_FLOAT_EQ(x, 1.0f);
    step();
    EXPECT_FLOAT_EQ(x, 2.0f);
    // The tween ends on the curve's last value, 0, and not on the 2 it was given as its end.
    step(2);
    EXPECT_FLOAT_EQ(x, 0.0f);
}

}  // namespace
}  // namespace tween
