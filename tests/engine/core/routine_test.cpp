// Timed routines: when each kind of wait resumes, nesting, stopping, and what ends a routine.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/time.hpp"
#include "tests/engine/core/engine_fixture.hpp"
#include "tests/engine/core/linker.hpp"
#include "tests/engine/core/recorder.hpp"

namespace engine {
namespace {

using test::Linker;
using test::Recorder;

// Stamps an entry with the current frame, as in child end@3, so that comparing a trace checks both
// the order and the frame of each step.
std::string at(const std::string& what) {
    return what + "@" + std::to_string(Time::frameCount());
}

// Writes through the pointer when it resumes, so the counter must outlive the routine. It stays as
// it was if the wait never ends.
Routine resumeOnce(RoutineWait wait, std::uint64_t* resumedAt) {
    co_await std::move(wait);
    *resumedAt = Time::frameCount();
}

// With frames at 0 the loop never suspends, and the child runs from start to end in one go.
Routine child(std::vector<std::string>& trace, int frames) {
    trace.push_back(at("child start"));
    for (int i = 0; i < frames; ++i)
        co_await nextFrame();
    trace.push_back(at("child end"));
}

Routine parent(std::vector<std::string>& trace, int childFrames) {
    trace.push_back(at("parent start"));
    co_await child(trace, childFrames);
    trace.push_back(at("parent after child"));
    co_await nextFrame();
    trace.push_back(at("parent end"));
}

// The name is taken by value, which keeps it in the coroutine frame: callers pass temporaries, and
// a reference would dangle after the first wait. The trace is a reference and has to outlive the
// routine.
Routine ticker(std::vector<std::string>& trace, std::string name) {
    for (;;) {
        co_await nextFrame();
        trace.push_back(at(name));
    }
}

// Counts its own destruction, to see when a stopped routine's frame is released.
struct FrameGuard {
    int* released;
    ~FrameGuard() { ++*released; }
};

Routine guarded(int* released, std::vector<std::string>& trace) {
    // Lives in the coroutine frame. The loop has no end, so the destructor runs only when the
    // suspended frame is destroyed from outside.
    FrameGuard guard{released};
    for (;;) {
        co_await nextFrame();
        trace.push_back(at("guarded"));
    }
}

// Stops `victim` and then itself; neither may resume afterwards.
Routine stopper(Component& host, RoutineHandle& victim, RoutineHandle& self,
                std::vector<std::string>& trace) {
    // Lets startRoutine return and fill self first; during the first step that handle would still
    // be empty.
    co_await nextFrame();
    host.stopRoutine(victim);
    // Stopping itself does not cut the current step short. The code runs on to its next co_await
    // and is not resumed from there.
    host.stopRoutine(self);
    trace.push_back(at("stopper went on"));
    co_await nextFrame();
    trace.push_back(at("stopper resumed"));
}

Routine destroyHostLater(Component& host, int* released) {
    FrameGuard guard{released};
    co_await nextFrame();
    // This frame is still executing while its host goes, so it can be released only after control
    // has left it at the next co_await.
    GameObject::destroy(host.gameObject());
    co_await nextFrame();
}

// Counts into the same released as the routine it awaits, so 2 means that both frames of the stack
// are gone.
Routine awaitHostDestroyer(Component& host, int* released, std::vector<std::string>& trace) {
    FrameGuard guard{released};
    co_await destroyHostLater(host, released);
    trace.push_back("outer went on");
}

// Keeps act by reference across the wait, so the caller's function must outlive the routine.
Routine actOnHost(Linker& host, bool inFirstStep, const std::function<void(Linker&)>& act,
                  std::vector<std::string>& trace) {
    // Chooses where the host is lost: inside startRoutine itself, or in the next frame when the
    // routine is resumed.
    if (!inFirstStep)
        co_await nextFrame();
    act(host);
    trace.push_back("went on to the next wait");
    co_await nextFrame();
    trace.push_back("resumed after losing its host");
}

Routine twoEndsOfFrame(std::vector<std::string>& trace) {
    co_await endOfFrame();
    trace.push_back(at("first end"));
    co_await endOfFrame();  // asked during the end-of-frame pass: waits for the next frame's
    trace.push_back(at("second end"));
}

Routine throwAtOnce() {
    throw std::runtime_error("broke at once");
    // Never reached, but it is what makes this function a coroutine. Without it the throw would
    // happen at the call, before startRoutine had a routine to run.
    co_return;
}

Routine failing(std::vector<std::string>& trace) {
    trace.push_back(at("failing start"));
    co_await nextFrame();
    throw std::runtime_error("routine broke");
}

Routine parentOfFailing(std::vector<std::string>& trace) {
    // The child's exception ends this routine as well, so the line after the wait is not reached.
    co_await failing(trace);
    trace.push_back(at("parent of failing went on"));
}

class RoutineTest : public test::EngineFixture {
public:
    // Starts out active with no routines. Linker overrides no per-frame callback, so what a test
    // sees comes from the routines alone.
    Linker* host = GameObject::create("Host")->addComponent<Linker>();
};

struct WaitCase {
    const char* name;
    // Builds the wait when the test asks for it, after the time scale is set and a frame has run,
    // and gives the counting rows a fresh counter.
    std::function<RoutineWait()> wait;
    float timeScale;
    double frameSeconds;
    int framesLater;  // 0: never (within 60 frames)
};

// Lets GoogleTest show the row's name when it prints the parameter.
void PrintTo(const WaitCase& c, std::ostream* os) {
    *os << c.name;
}

class RoutineWaitTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaitTest, ResumesOnTheExpectedFrame) {
    const WaitCase& c = GetParam();
    Time::setTimeScale(c.timeScale);
    frame(c.frameSeconds);
    // Zero can mean not resumed yet, because a frame has already run and any real resume stores a
    // larger count.
    std::uint64_t resumedAt = 0;
    host->startRoutine(resumeOnce(c.wait(), &resumedAt));
    const std::uint64_t started = Time::frameCount();
    EXPECT_EQ(resumedAt, 0u) << "no wait resumes inside startRoutine";
    // Ends at the first resume. The row that never resumes uses up all 60 frames and leaves later
    // at 0.
    for (int i = 0; i < 60 && resumedAt == 0; ++i)
        frame(c.frameSeconds);
    const int later = resumedAt == 0 ? 0 : static_cast<int>(resumedAt - started);
    EXPECT_EQ(later, c.framesLater);
}

// With frames of 0.02, a wait of 0.04 ends on frame 2 and one of 0.05 at 0.06, on frame 3. At half
// scale each frame adds 0.01, so 0.04 takes four. A one-second frame would cover waitSeconds(0.5)
// at once, but the capped game step makes it take two, while waitRealSeconds(0.5) sees the full
// second and ends on the first.
INSTANTIATE_TEST_SUITE_P(
    Waits, RoutineWaitTest,
    ::testing::Values(
        WaitCase{"NextFrame", [] { return nextFrame(); }, 1.0f, 0.02, 1},
        WaitCase{"SecondsLandingOnAFrame", [] { return waitSeconds(0.04); }, 1.0f, 0.02, 2},
        WaitCase{"SecondsBetweenFrames", [] { return waitSeconds(0.05); }, 1.0f, 0.02, 3},
        WaitCase{"SecondsFollowTheTimeScale", [] { return waitSeconds(0.04); }, 0.5f, 0.02, 4},
        WaitCase{"SecondsNeverAtTimeScaleZero", [] { return waitSeconds(0.04); }, 0.0f, 0.02, 0},
        WaitCase{"SecondsUseTheCappedGameStep", [] { return waitSeconds(0.5); }, 1.0f, 1.0, 2},
        WaitCase{"ZeroSecondsIsNextFrame", [] { return waitSeconds(0.0); }, 1.0f, 0.02, 1},
        WaitCase{"NegativeSecondsIsNextFrame", [] { return waitSeconds(-3.0); }, 1.0f, 0.02, 1},
        WaitCase{"RealSecondsIgnoreTimeScale", [] { return waitRealSeconds(0.04); }, 0.0f, 0.02, 2},
        WaitCase{"RealSecondsAreNotCapped", [] { return waitRealSeconds(0.5); }, 1.0f, 1.0, 1},
        WaitCase{"UntilIsFirstTestedNextFrame", [] { return waitUntil([] { return true; }); }, 1.0f,
                 0.02, 1},
        WaitCase{"UntilCountsFrames",
                 [] {
                     // Shared, so that copies of the predicate would still count in one place. The
                     // tests see 1, 2 and 3, so resuming on frame 3 also shows that it is tested
                     // once a frame.
                     auto n = std::make_shared<int>(0);
                     return waitUntil([n] { return ++*n == 3; });
                 },
                 1.0f, 0.02, 3},
        WaitCase{"WhileStopsWhenFalse",
                 [] {
                     auto n = std::make_shared<int>(0);
                     // The first test sees 1 and keeps waiting; the second sees 2, which is no
                     // longer below 2, and the routine resumes.
                     return waitWhile([n] { return ++*n < 2; });
                 },
                 1.0f, 0.02, 2}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(RoutineTest, FirstStepRunsInsideStartRoutine) {
    frame();
    // No frame follows, so everything in the trace ran inside this call: the parent up to its
    // co_await, then the child up to its first wait.
    host->startRoutine(parent(trace, 1));
    EXPECT_EQ(trace, (std::vector<std::string>{"parent start@1", "child start@1"}));
}

TEST_F(RoutineTest, ParentResumesInTheFrameItsChildEnds) {
    frame();
    host->startRoutine(parent(trace, 2));
    // The child started in frame 1 waits twice and ends in frame 3. The parent goes on in that
    // same frame, and its own wait then ends in frame 4.
    frames(4);
    EXPECT_EQ(trace, (std::vector<std::string>{"parent start@1", "child start@1", "child end@3",
                                               "parent after child@3", "parent end@4"}));
}

TEST_F(RoutineTest, AChildThatNeverWaitsLetsTheParentGoOnAtOnce) {
    frame();
    // The child is finished before the parent would have to suspend. The parent then stops at its
    // own nextFrame, so parent end is absent.
    host->startRoutine(parent(trace, 0));
    EXPECT_EQ(trace, (std::vector<std::string>{"parent start@1", "child start@1", "child end@1",
                                               "parent after child@1"}));
}

Routine awaitsNothing(std::vector<std::string>& trace) {
    trace.push_back(at("before"));
    // A default-made Routine has nothing to run and so nothing that could wake the awaiting one
    // later; the wait must not suspend at all.
    co_await Routine{};
    trace.push_back(at("after"));
}

TEST_F(RoutineTest, AwaitingAnEmptyRoutineGoesStraightOn) {
    frame();
    host->startRoutine(awaitsNothing(trace));
    EXPECT_EQ(trace, (std::vector<std::string>{"before@1", "after@1"}));
}

TEST_F(RoutineTest, EndOfFrameResumesAfterDrawingInTheSameFrame) {
    app.addHook(AppPhase::Draw, [this] { trace.push_back(at("draw")); });
    // Added before the routine starts, yet its entry comes after the routine's in both frames:
    // waiting routines are resumed ahead of the hooks of this phase.
    app.addHook(AppPhase::EndOfFrame, [this] { trace.push_back(at("end hook")); });
    host->startRoutine(twoEndsOfFrame(trace));
    frames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"draw@1", "first end@1", "end hook@1", "draw@2",
                                               "second end@2", "end hook@2"}));
}

TEST_F(RoutineTest, StopByHandleAndStopAll) {
    Linker* other = GameObject::create("Other")->addComponent<Linker>();
    RoutineHandle a = host->startRoutine(ticker(trace, "a"));
    RoutineHandle b = host->startRoutine(ticker(trace, "b"));
    RoutineHandle c = other->startRoutine(ticker(trace, "c"));
    frame();
    host->stopRoutine(a);
    EXPECT_FALSE(a.running());
    EXPECT_TRUE(b.running());
    frame();
    // Reaches only the routines this component started. The one held by c belongs to other and
    // still logs in frame 3.
    host->stopAllRoutines();
    EXPECT_FALSE(b.running());
    EXPECT_TRUE(c.running());
    frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"a@1", "b@1", "c@1", "b@2", "c@2", "c@3"}));
    host->stopRoutine(a);  // again, on an emptied handle
}

TEST_F(RoutineTest, ARoutineCanStopItselfAndOthers) {
    RoutineHandle victim = host->startRoutine(ticker(trace, "victim"));
    RoutineHandle self;
    self = host->startRoutine(stopper(*host, victim, self, trace));
    // The victim was started first and has its turn in frame 1 before the stopper runs. Entries
    // from frames 2 or 3 would mean that a stopped routine was resumed.
    frames(3);
    EXPECT_FALSE(victim.running());
    EXPECT_FALSE(self.running());
    EXPECT_EQ(trace, (std::vector<std::string>{"victim@1", "stopper went on@1"}));
}

TEST_F(RoutineTest, DisablingTheComponentDoesNotStopItsRoutines) {
    RoutineHandle h = host->startRoutine(ticker(trace, "t"));
    frame();
    // Only the component is disabled here and its object stays active, which is what keeps the
    // routine going. Switching the object off would end it.
    host->setEnabled(false);
    frame();
    EXPECT_TRUE(h.running());
    EXPECT_EQ(trace, (std::vector<std::string>{"t@1", "t@2"}));
}

TEST_F(RoutineTest, SwitchingTheObjectOffEndsItsRoutinesEvenIfSwitchedBackAtOnce) {
    struct Case {
        const char* name;
        std::function<void(GameObject& hostObject, GameObject& parentObject)> act;
    };
    // Every row passes through a state in which the child is inactive in the scene, by its own
    // switch or its parent's. That passage ends the routine, whatever the state is when the row
    // finishes.
    const Case cases[] = {
        {"off", [](GameObject& o, GameObject&) { o.setActive(false); }},
        {"off and on",
         [](GameObject& o, GameObject&) {
             o.setActive(false);
             o.setActive(true);
         }},
        {"parent off and on",
         [](GameObject&, GameObject& p) {
             p.setActive(false);
             p.setActive(true);
         }},
        {"moved under a switched-off parent and back",
         [](GameObject& o, GameObject& p) {
             p.setActive(false);
             o.transform().setParent(&p.transform());
             o.transform().setParent(nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* p = GameObject::create("Parent");
        GameObject* o = GameObject::create("Child");
        // The set-up depends on the row's name: one that begins with parent needs the child
        // attached beforehand, so renaming a row can change what it tests.
        if (std::string(c.name).starts_with("parent"))
            o->transform().setParent(&p->transform());
        auto* h = o->addComponent<Linker>();
        int released = 0;
        std::vector<std::string> local;
        const std::uint64_t started = Time::frameCount();
        RoutineHandle r = h->startRoutine(guarded(&released, local));
        frame();
        c.act(*o, *p);
        // Asked before the next frame, because a check made only during the pass would find the
        // object active again and miss the switch.
        EXPECT_FALSE(r.running());
        frames(2);
        // Frame numbers run on from row to row, so the expected entry is relative to the start:
        // one resume, from the frame before act.
        EXPECT_EQ(local, std::vector<std::string>{"guarded@" + std::to_string(started + 1)});
        EXPECT_EQ(released, 1) << "the stopped routine's frame is released";
        GameObject::destroy(p);
        GameObject::destroy(o);
    }
}

TEST_F(RoutineTest, ARoutineStartedByTheReactivationOutlivesTheOneItReplaces) {
    GameObject* o = GameObject::create("O");
    // Off until the action is attached, or the first onEnable would run without it.
    o->setActive(false);
    auto* r = o->addComponent<Recorder>(&trace);
    r->logFrames = false;
    int round = 0;
    // Runs at each switch-on, so round counts activations and the trace tells the two tickers
    // apart.
    r->on("onEnable", [&](Recorder& self) {
        self.startRoutine(ticker(trace, "round " + std::to_string(++round)));
    });
    o->setActive(true);
    frame();
    // Ends round 1 and starts round 2 on the same component with no frame between. An ending put
    // off until the next pass and applied to the whole component would take round 2 as well.
    o->setActive(false);
    o->setActive(true);
    frame();
    EXPECT_EQ(trace,
              (std::vector<std::string>{"O:onCreate", "O:onEnable", "O:onFirstFrame", "round 1@1",
                                        "O:onDisable", "O:onEnable", "round 2@2"}));
}

TEST_F(RoutineTest, StartingOnASwitchedOffObjectIsRefused) {
    host->gameObject()->setActive(false);
    RoutineHandle h = host->startRoutine(parent(trace, 1));
    EXPECT_FALSE(h);
    EXPECT_FALSE(h.running());
    EXPECT_TRUE(trace.empty()) << "not even the first step runs";
    EXPECT_EQ(logs.errors("routine"), 1);
    // Switching on afterwards must not start the refused routine late.
    host->gameObject()->setActive(true);
    frames(3);
    EXPECT_TRUE(trace.empty());
}

TEST_F(RoutineTest, StartingOnADestroyedComponentIsRefused) {
    Recorder* extra = host->gameObject()->addComponent<Recorder>(&trace);
    Component::destroy(extra);
    // Clears what the recorder logged while it was made and destroyed, so an empty trace below
    // speaks for the routine alone.
    trace.clear();
    RoutineHandle h = extra->startRoutine(parent(trace, 1));
    EXPECT_FALSE(h);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(logs.errors("destroyed"), 1);
}

TEST_F(RoutineTest, ARoutineMaySwitchOffOrDestroyItsOwnHost) {
    struct Case {
        const char* name;
        std::function<void(Linker&)> act;
    };
    const Case cases[] = {
        {"switch off", [](Linker& l) { l.gameObject()->setActive(false); }},
        {"destroy object", [](Linker& l) { GameObject::destroy(l.gameObject()); }},
        {"destroy component", [](Linker& l) { Component::destroy(&l); }},
        {"destroy parent",
         [](Linker& l) { GameObject::destroy(l.transform().parent()->gameObject()); }},
    };
    for (const Case& c : cases) {
        // In the first step the host is lost while startRoutine is still on the call stack; later
        // it is lost while the application is resuming routines.
        for (bool inFirstStep : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (inFirstStep ? " in first step" : " later"));
            std::vector<std::string> local;
            Ref<GameObject> p = GameObject::create("P");
            GameObject* o = GameObject::create("O");
            o->transform().setParent(&p->transform());
            Linker* l = o->addComponent<Linker>();
            l->startRoutine(actOnHost(*l, inFirstStep, c.act, local));
            frames(3);
            // The step that loses the host still runs to its next co_await, which gives this one
            // entry. A second entry would mean a resume without a host.
            EXPECT_EQ(local, std::vector<std::string>{"went on to the next wait"});
            GameObject::destroy(p.tryGet());
        }
    }
    frame();
    // Four ways of losing the host, each at two moments, make eight routines, and none may stay
    // behind in the application's list.
    EXPECT_EQ(app.routines().count(), 0u);
}

TEST_F(RoutineTest, AChildRoutineDestroyingTheHostEndsTheWholeStack) {
    int released = 0;
    host->startRoutine(awaitHostDestroyer(*host, &released, trace));
    frames(3);
    EXPECT_EQ(released, 2);
    EXPECT_TRUE(trace.empty());
}

TEST_F(RoutineTest, DestroyingTheHostReleasesTheRoutineAtOnce) {
    int released = 0;
    host->startRoutine(guarded(&released, trace));
    frame();
    GameObject::destroy(host->gameObject());
    // Checked before another frame: the routine is suspended, not running, so its frame can be
    // destroyed inside the call.
    EXPECT_EQ(released, 1);
    frames(2);
    EXPECT_EQ(trace, std::vector<std::string>{"guarded@1"});
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutine) {
    RoutineHandle bad = host->startRoutine(parentOfFailing(trace));
    RoutineHandle good = host->startRoutine(ticker(trace, "good"));
    frames(2);
    EXPECT_FALSE(bad.running());
    EXPECT_TRUE(good.running());
    // The failing child starts before any frame has run, hence @0. The good routine, started after
    // it, goes on in both frames.
    EXPECT_EQ(trace, (std::vector<std::string>{"failing start@0", "good@1", "good@2"}));
    // The exception ends two nested routines but is reported once, not again for the parent.
    EXPECT_EQ(logs.errors("routine broke"), 1);
}

TEST_F(RoutineTest, AnExceptionInTheFirstStepIsLoggedInsideStartRoutine) {
    RoutineHandle h;
    // The exception is raised while startRoutine runs the first step. It has to be caught there,
    // so that the call still returns a handle, one that is not running.
    EXPECT_NO_THROW(h = host->startRoutine(throwAtOnce()));
    EXPECT_FALSE(h.running());
    EXPECT_EQ(logs.errors("broke at once"), 1);
}

}  // namespace
}  // namespace engine
