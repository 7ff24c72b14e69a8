// Frame time, the time scale and the fixed physics steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/util/clock.hpp"
#include "tests/engine/core/engine_fixture.hpp"
#include "tests/engine/core/recorder.hpp"

namespace engine {
namespace {

using test::Recorder;

class TimeTest : public test::EngineFixture {};

TEST_F(TimeTest, DeltaIsTheCappedRealStepTimesTheScale) {
    struct Case {
        double real;
        float scale;
        float delta;
    };
    const Case cases[] = {
        {0.016, 1.0f, 0.016f}, {0.016, 0.5f, 0.008f},    {0.016, 0.0f, 0.0f},
        {0.016, 2.0f, 0.032f}, {2.0, 1.0f, 1.0f / 3.0f}, {2.0, 0.5f, 1.0f / 6.0f},
        {0.0, 1.0f, 0.0f},
    };
    double time = 0.0;
    double unscaled = 0.0;
    std::uint64_t count = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.real);
        SCOPED_TRACE(c.scale);
        Time::setTimeScale(c.scale);
        frame(c.real);
        time += c.delta;
        unscaled += c.real;
        ++count;
        EXPECT_NEAR(Time::deltaTime(), c.delta, 1e-6);
        EXPECT_NEAR(Time::unscaledDeltaTime(), c.real, 1e-6) << "the real step is never capped";
        EXPECT_NEAR(Time::time(), time, 1e-6);
        EXPECT_NEAR(Time::unscaledTime(), unscaled, 1e-6);
        EXPECT_EQ(Time::frameCount(), count);
    }
}

// Building a scene takes real time that is no step of play: the frame after a load, at start-up
// or in play, steps only by what passed since the scene went live, so a level does not open on
// a burst of physics steps.
TEST_F(TimeTest, TheFrameAfterALoadDoesNotCountTheLoad) {
    // Longer than the 1/3 s cap on a step, so a load that was counted would show in the delta as
    // well as in the step count.
    constexpr double kLoading = 0.5;
    app.scenes().addScene("First", [this](Scene&) { clock.advance(kLoading); });
    app.scenes().addScene("Second", [this](Scene&) { clock.advance(kLoading); });
    int steps = 0;
    app.addHook(AppPhase::PhysicsStep, [&] { ++steps; });
    struct Case {
        const char* how;
        std::function<void()> load;
    };
    // Both rows run on one engine, so the second load replaces a live scene. That row also runs a
    // frame after asking, so the load is over before the measured frame starts.
    const Case cases[] = {
        {"at start-up", [this] { app.scenes().loadImmediately("First"); }},
        {"asked in play",
         [this] {
             app.scenes().loadScene("Second");
             frame(kFrame);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        const double realBefore = Time::unscaledTime();
        c.load();
        // Cleared after the load, because a frame run as part of it may have made steps of its
        // own. The 0.025 s that follow hold one step of 0.02 s.
        steps = 0;
        frame(0.025);
        EXPECT_NEAR(Time::deltaTime(), 0.025, 1e-6);
        EXPECT_NEAR(Time::unscaledDeltaTime(), 0.025, 1e-6);
        EXPECT_EQ(steps, 1);
        EXPECT_LT(Time::unscaledTime() - realBefore, kLoading) << "real-time waits skip it too";
    }
}

// The first frame gives the clock a reading to fall back from. The raw difference is then -0.5 s,
// and both deltas must be exactly zero, so that neither clock runs backwards.
TEST_F(TimeTest, ABackwardsClockCountsAsAZeroStep) {
    frame(1.0);
    clock.advance(-0.5);
    app.tick();
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_EQ(Time::unscaledDeltaTime(), 0.0f);
}

// A refused value leaves the earlier scale in place; it is not clamped to zero, which would pause
// the game.
TEST_F(TimeTest, NegativeTimeScaleIsRefused) {
    Time::setTimeScale(0.5f);
    Time::setTimeScale(-1.0f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    EXPECT_EQ(logs.errors("time scale"), 1);
}

TEST_F(TimeTest, AHoldStopsGameTimeAndLeavesTheScaleToTheGame) {
    int steps = 0;
    app.addHook(AppPhase::PhysicsStep, [&] { ++steps; });
    Time::setTimeScale(0.5f);
    frame(0.1);
    const double before = Time::time();
    Time::setHeld(true);
    Time::setTimeScale(2.0f);  // the game resumes while held
    for (int i = 0; i < 3; ++i)
        frame(0.1);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_EQ(Time::time(), before);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 0.1, 1e-6) << "real time goes on";
    EXPECT_FLOAT_EQ(Time::timeScale(), 2.0f);
    // The frame before the hold made steps too, so the count starts afresh here.
    steps = 0;
    frame(0.1);
    EXPECT_EQ(steps, 0) << "no physics while held";
    Time::setHeld(false);
    // At scale 2 this is 0.04 s of play, so two steps. The first frame gave 0.05 s, two steps with
    // 0.01 s over; even if that is still banked, 0.05 s holds no third step.
    frame(0.02);
    EXPECT_NEAR(Time::deltaTime(), 0.04, 1e-6) << "the scale the game set while held";
    EXPECT_EQ(steps, 2);
}

// The component's step callback, the step hook and the per-frame hook all append to one trace, so
// a single comparison checks both how often each ran and in what order.
class PhysicsStepTest : public test::EngineFixture {
public:
    void SetUp() override {
        r = GameObject::create("R")->addComponent<Recorder>(&trace);
        r->logFrames = false;
        r->on("onPhysicsStep", [this](Recorder&) {
            trace.push_back("step t=" + std::to_string(Time::time()) +
                            (Time::inFixedTimeStep() ? " fixed" : ""));
        });
        app.addHook(AppPhase::PhysicsStep, [this] { trace.push_back("hook"); });
        app.addHook(AppPhase::Tweens, [this] { trace.push_back("frame"); });
        frame(0.0);  // R's first frame, with no time passing
        trace.clear();
    }
    int steps() const {
        return static_cast<int>(std::count(trace.begin(), trace.end(), std::string("hook")));
    }
    Recorder* r = nullptr;
};

TEST(PhysicsStepCountTest, StepsPerFrame) {
    struct Case {
        const char* name;
        float scale;
        std::vector<double> frames;
        std::vector<int> steps;
    };
    // Steps are 0.02 s. Banking 0.015 s a frame gives 0.015, 0.03, 0.025, 0.02 and 0.015, hence 0,
    // 1, 1, 1, 0. A frame of 0.25 s is worth twelve steps but runs eight; had the other 0.09 s
    // been kept, the next 0.005 s would run four more instead of none.
    const Case cases[] = {
        {"exact steps", 1.0f, {0.02, 0.02, 0.02}, {1, 1, 1}},
        {"remainder is banked", 1.0f, {0.015, 0.015, 0.015, 0.015, 0.015}, {0, 1, 1, 1, 0}},
        {"two per frame", 1.0f, {0.04, 0.04}, {2, 2}},
        {"at most eight, the rest dropped", 1.0f, {0.25, 0.005}, {8, 0}},
        {"long frames are capped first", 1.0f, {1.0}, {8}},
        {"follows the scale", 0.5f, {0.02, 0.02, 0.02, 0.02}, {0, 1, 0, 1}},
        {"faster scale", 3.0f, {0.02}, {3}},
        {"none at scale zero", 0.0f, {0.1, 0.1, 0.1}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new clock and application for each row, so no banked time carries over. The
        // application holds a pointer to the clock, so the clock is declared first and destroyed
        // last.
        ManualFrameClock clock;
        Application app(Application::Options{.clock = &clock, .settings = nullptr});
        int steps = 0;
        app.addHook(AppPhase::PhysicsStep, [&] { ++steps; });
        // The scale is reached through a static call, so every row sets it, even to 1, and does
        // not depend on the row before.
        Time::setTimeScale(c.scale);
        std::vector<int> got;
        for (double real : c.frames) {
            steps = 0;
            clock.advance(real);
            app.tick();
            got.push_back(steps);
        }
        EXPECT_EQ(got, c.steps);
    }
}

// 0.045 s holds two steps with 0.005 s over. Within a step the time reads 0.02 and then 0.04, not
// the frame's 0.045, and both steps finish before the frame's tweens phase.
TEST_F(PhysicsStepTest, EachStepRunsCallbacksThenHooksOnTheFixedClock) {
    frame(0.045);
    EXPECT_EQ(trace, (std::vector<std::string>{"step t=0.020000 fixed", "hook",
                                               "step t=0.040000 fixed", "hook", "frame"}));
    EXPECT_NEAR(Time::time(), 0.045, 1e-9) << "outside a step, the frame clock";
    EXPECT_FALSE(Time::inFixedTimeStep());
}

// The hook belongs to the application, so it still runs while the component is off.
TEST_F(PhysicsStepTest, OnlyComponentsThatAreOnStep) {
    r->setEnabled(false);
    trace.clear();
    frame(0.02);
    EXPECT_EQ(trace, (std::vector<std::string>{"hook", "frame"}));
    // Switched back on so that only the inactive object can explain the missing callback in the
    // second half.
    r->setEnabled(true);
    r->gameObject()->setActive(false);
    trace.clear();
    frame(0.02);
    EXPECT_EQ(trace, (std::vector<std::string>{"hook", "frame"}));
}

}  // namespace
}  // namespace engine
