// The order of the parts of one frame, and the main-loop queue that opens it.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/app_phase.hpp"
#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/time.hpp"
#include "tests/engine/core/engine_fixture.hpp"
#include "tests/engine/core/recorder.hpp"

namespace engine {
namespace {

using test::Recorder;

// Pins down the sequence of one frame and the rules for hooks, the run loop and the main-thread
// queue. Hooks, recorders, posted functions and this routine all append to one trace, which is
// compared as a whole. The routine waits first for the next frame and then for its end, so it
// marks two separate points in the same frame. The later tests add hooks or posts that throw,
// remove others or add more while a pass is running, and check that the frame carries on. Anything
// queued during a pass waits for the next one.
Routine nextFrameThenEndOfFrame(std::vector<std::string>& trace) {
    co_await nextFrame();
    trace.push_back("routine");
    co_await endOfFrame();
    trace.push_back("routine:endOfFrame");
}

class FrameOrderTest : public test::EngineFixture {};

TEST_F(FrameOrderTest, OneFrameRunsEveryPartInOrder) {
    app.scenes().addScene(
        "next", [this](Scene&) { GameObject::create("New")->addComponent<Recorder>(&trace); });
    // Indexed by the numeric value of AppPhase, so the entries must follow the order of the enum
    // and there must be one for each phase before Count.
    const char* names[] = {"PhysicsStep", "Tweens",      "PostLate",  "Draw",
                           "EndOfFrame",  "SceneLoaded", "FrameStart"};
    for (int p = 0; p < static_cast<int>(AppPhase::Count); ++p) {
        // The name is copied into the closure, which outlives this loop.
        app.addHook(static_cast<AppPhase>(p),
                    [this, name = std::string(names[p])] { trace.push_back("hook:" + name); });
    }
    app.addHook(AppPhase::EndOfFrame, [this] {
        // Destroyed objects are still held here and freed right after.
        trace.push_back(app.buriedCount() > 0 ? "buried" : "nothing buried");
    });

    GameObject* r = GameObject::create("R");
    r->addComponent<Recorder>(&trace);
    frame(0.01);  // R starts; 0.01 s of physics time is banked

    // Created after R's first frame, so N's first frame falls inside the one being recorded.
    GameObject::create("N")->addComponent<Recorder>(&trace);
    auto* host = r->getComponent<Recorder>();
    host->startRoutine(nextFrameThenEndOfFrame(trace));
    // Due after 0.005 s, so the 0.01 s frame below is long enough to fire it.
    host->invoke([this] { trace.push_back("invoke"); }, 0.005);
    app.mainThread().post([this] { trace.push_back("queue"); });
    // Gives the end of frame something to free. Doomed has no recorder and adds no lines itself.
    host->on("onUpdate", [](Recorder&) { GameObject::destroy(GameObject::create("Doomed")); });
    // Only asks for the change. The old scene still gets its whole frame first.
    app.scenes().loadScene("next");
    EXPECT_EQ(trace.back(), "N:onEnable") << "a post never runs inline";
    trace.clear();

    // Two frames of 0.01 s make 0.02 s, which is exactly one physics step.
    frame(0.01);  // the bank reaches one step

    // N has no onPhysicsStep line because the step comes before its onFirstFrame. The old scene is
    // torn down only after the end of frame hooks, and the new one is built before the SceneLoaded
    // hook. New gets no first frame until the next tick.
    const std::vector<std::string> expected = {
        "hook:FrameStart", "queue",        "R:onPhysicsStep",    "hook:PhysicsStep",
        "N:onFirstFrame",  "R:onUpdate",   "N:onUpdate",         "routine",
        "invoke",          "hook:Tweens",  "R:onLateUpdate",     "N:onLateUpdate",
        "hook:PostLate",   "hook:Draw",    "routine:endOfFrame", "hook:EndOfFrame",
        "buried",          "R:onDisable",  "R:onDestroy",        "N:onDisable",
        "N:onDestroy",     "New:onCreate", "New:onEnable",       "hook:SceneLoaded",
    };
    EXPECT_EQ(trace, expected);
    EXPECT_EQ(app.buriedCount(), 0u);
}

TEST_F(FrameOrderTest, HooksRunInTheOrderAddedAndCanBeRemoved) {
    const int first = app.addHook(AppPhase::Draw, [this] { trace.push_back("first"); });
    app.addHook(AppPhase::Draw, [this] { trace.push_back("second"); });
    // Throws on every frame. It must neither stop the hook behind it nor be dropped, hence the two
    // logged errors after two frames.
    app.addHook(AppPhase::Draw, [] { throw std::runtime_error("broken hook"); });
    app.addHook(AppPhase::Draw, [this] { trace.push_back("after the broken one"); });
    frame();
    app.removeHook(first);
    frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "second", "after the broken one", "second",
                                               "after the broken one"}));
    EXPECT_EQ(logs.errors("broken hook"), 2);
}

TEST_F(FrameOrderTest, AHookRemovedDuringItsPhaseDoesNotRunAfterwards) {
    // A system that tears itself down from another hook must not be called again.
    auto owner = std::make_unique<int>(0);
    // A plain pointer to memory that the first hook frees, standing for a system whose hook must
    // not run after it is gone.
    int* state = owner.get();
    int second = 0;
    app.addHook(AppPhase::PostLate, [&] {
        // The id is captured by reference because it is not known until the next addHook returns.
        // It is read only when the hook runs.
        app.removeHook(second);
        owner.reset();
    });
    second = app.addHook(AppPhase::PostLate, [&, state] {
        trace.push_back("second ran");
        if (owner)
            ++*state;
    });
    app.addHook(AppPhase::PostLate, [this] {
        trace.push_back("added hook runs");
        // Added while the same phase is being walked, so it must not run in this frame.
        app.addHook(AppPhase::PostLate, [this] { trace.push_back("hook added mid-pass"); });
    });
    frame();
    EXPECT_EQ(trace, std::vector<std::string>{"added hook runs"})
        << "removed hooks stop at once; hooks added during a pass wait for the next";
}

TEST_F(FrameOrderTest, RunTicksUntilQuitIsAsked) {
    auto* r = GameObject::create("R")->addComponent<Recorder>(&trace);
    r->logFrames = false;
    r->on("onUpdate", [this](Recorder&) {
        // The run loop does not move a manual clock, so the callback advances it.
        clock.advance(0.01);
        if (Time::frameCount() == 5)
            app.requestQuit();
    });
    app.run();
    EXPECT_TRUE(app.quitRequested());
    // The frame that asks to quit is the last one, and no sixth begins.
    EXPECT_EQ(Time::frameCount(), 5u);

    int asked = 0;
    ManualFrameClock otherClock;
    Application other(Application::Options{.clock = &otherClock, .settings = nullptr});
    // The answers are true for calls 1, 2 and 3 and false for the fourth, which gives three
    // frames. The frame count now belongs to this second application.
    other.run([&] { return ++asked <= 3; });
    EXPECT_EQ(Time::frameCount(), 3u) << "keepGoing is asked before each frame";
}

class MainThreadQueueTest : public test::EngineFixture {};

TEST_F(MainThreadQueueTest, PostsMadeWhileDrainingWaitForTheNextFrame) {
    app.mainThread().post([this] {
        trace.push_back("outer");
        app.mainThread().post([this] { trace.push_back("inner"); });
    });
    EXPECT_TRUE(trace.empty());
    frame();
    EXPECT_EQ(trace, std::vector<std::string>{"outer"});
    // The inner post is queued but held over, so a function that keeps posting itself cannot stall
    // a frame.
    EXPECT_EQ(app.mainThread().pending(), 1u);
    frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(MainThreadQueueTest, PostsFromOtherThreadsRunOnTheLoopInOrder) {
    // Needs no lock, because the worker only posts functions and the vector is changed only when
    // the loop runs them.
    std::vector<int> order;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i)
            app.mainThread().post([&order, i] { order.push_back(i); });
        done = true;
    });
    // Waits for all 100 posts to be queued, so that a single frame can drain them.
    worker.join();
    ASSERT_TRUE(done);
    EXPECT_TRUE(order.empty());
    frame();
    ASSERT_EQ(order.size(), 100u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
}

TEST_F(MainThreadQueueTest, AThrowingPostIsLoggedAndTheFrameGoesOn) {
    GameObject::create("R")->addComponent<Recorder>(&trace)->logFrames = true;
    // Takes R through its first frame, leaving only the regular update lines for the frame under
    // test.
    frame();
    trace.clear();
    app.mainThread().post([] { throw std::runtime_error("bad post"); });
    app.mainThread().post([this] { trace.push_back("later post"); });
    EXPECT_NO_THROW(frame());
    EXPECT_EQ(trace, (std::vector<std::string>{"later post", "R:onUpdate", "R:onLateUpdate"}));
    EXPECT_EQ(logs.errors("bad post"), 1);
}

}  // namespace
}  // namespace engine
