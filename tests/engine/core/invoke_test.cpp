// Delayed and repeating calls: when they fire, and what ends them.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "tests/engine/core/engine_fixture.hpp"
#include "tests/engine/core/linker.hpp"
#include "tests/engine/core/recorder.hpp"

namespace engine {
namespace {

using test::Linker;
using test::Recorder;

class InvokeTest : public test::EngineFixture {
public:
    // Runs after the base fixture is built, so the application that the new object belongs to
    // already exists.
    Linker* owner = GameObject::create("Owner")->addComponent<Linker>();
};

struct InvokeCase {
    const char* name;
    // In game seconds, so the time scale stretches it: 0.04 at scale 0.5 with frames of 0.02 gains
    // 0.01 a frame and takes four frames.
    double firstDelay;
    double interval;  // < 0: a single call
    double frameSeconds;
    float timeScale;
    std::vector<int> firedOnFrames;  // counted from the frame after the set-up
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in place
// of the struct's bytes.
void PrintTo(const InvokeCase& c, std::ostream* os) {
    *os << c.name;
}

class InvokeTimingTest : public InvokeTest, public ::testing::WithParamInterface<InvokeCase> {};

TEST_P(InvokeTimingTest, FiresOnTheExpectedFrames) {
    const InvokeCase& c = GetParam();
    Time::setTimeScale(c.timeScale);
    // One frame passes before the set-up, so that frame 1 of a row is the first full frame after
    // the call was asked for.
    frame(c.frameSeconds);
    const std::uint64_t start = Time::frameCount();
    std::vector<int> fired;
    auto record = [&] { fired.push_back(static_cast<int>(Time::frameCount() - start)); };
    if (c.interval < 0.0) {
        owner->invoke(record, c.firstDelay);
    } else {
        owner->invokeRepeating(record, c.firstDelay, c.interval);
    }
    frames(6, c.frameSeconds);
    EXPECT_EQ(fired, c.firedOnFrames);
}

// A delay of 0.05 is first passed at 0.06, on frame 3, while 0.04 is met exactly on frame 2, and
// meeting it counts. The Repeating row falls due at 0.02, 0.06 and 0.10, hence frames 1, 3 and 5.
// In the hitch row a 0.1 frame covers several 0.02 intervals, yet each frame fires once and the
// missed ones do not pile up within it.
INSTANTIATE_TEST_SUITE_P(
    Timing, InvokeTimingTest,
    ::testing::Values(
        InvokeCase{"OnceBetweenFrames", 0.05, -1.0, 0.02, 1.0f, {3}},
        InvokeCase{"OnceLandingOnAFrame", 0.04, -1.0, 0.02, 1.0f, {2}},
        InvokeCase{"OnceWithNoDelayIsNextPass", 0.0, -1.0, 0.02, 1.0f, {1}},
        InvokeCase{"OnceFollowsTheTimeScale", 0.04, -1.0, 0.02, 0.5f, {4}},
        InvokeCase{"NeverAtTimeScaleZero", 0.0001, -1.0, 0.02, 0.0f, {}},
        InvokeCase{"Repeating", 0.02, 0.04, 0.02, 1.0f, {1, 3, 5}},
        InvokeCase{"RepeatingEveryFrame", 0.0, 0.0, 0.02, 1.0f, {1, 2, 3, 4, 5, 6}},
        InvokeCase{"AtMostOnceAFrameAfterAHitch", 0.02, 0.02, 0.1, 1.0f, {1, 2, 3, 4, 5, 6}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(InvokeTest, RepeatWithNoFirstDelaySetUpInOnUpdateFiresInThatFramesPass) {
    GameObject* o = GameObject::create("O");
    // Kept off while the action is attached, so that no callback can run before it is there.
    o->setActive(false);
    auto* r = o->addComponent<Recorder>(&trace);
    r->logFrames = false;
    r->on("onUpdate", [this](Recorder& self) {
        trace.push_back("set up @" + std::to_string(Time::frameCount()));
        self.invokeRepeating(
            [this] { trace.push_back("fired @" + std::to_string(Time::frameCount())); }, 0.0, 1.0);
        // An empty action makes the set-up happen once. Recorder runs a copy of the stored action,
        // so replacing it from inside leaves the running lambda whole.
        self.on("onUpdate", {});
    });
    o->setActive(true);
    // Drops the entries logged by switching on, which leaves only what the frames add.
    trace.clear();
    frames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"O:onFirstFrame", "set up @1", "fired @1"}));
}

TEST_F(InvokeTest, FiresWhileTheObjectIsOffOrTheComponentDisabled) {
    int calls = 0;
    owner->invoke([&] { ++calls; }, 0.0);
    owner->invokeRepeating([&] { ++calls; }, 0.0, 0.0);
    owner->gameObject()->setActive(false);
    frame();
    // The single call and the first repeat both ran with the object off. The next frame adds just
    // the repeat, which makes 3.
    EXPECT_EQ(calls, 2);
    owner->gameObject()->setActive(true);
    owner->setEnabled(false);
    frame();
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(owner->isInvoking());
}

TEST_F(InvokeTest, CallsEndWithTheirComponent) {
    struct Case {
        const char* name;
        void (*end)(Linker&);
    };
    const Case cases[] = {
        {"cancelInvokes", [](Linker& l) { l.cancelInvokes(); }},
        {"component destroyed", [](Linker& l) { Component::destroy(&l); }},
        {"object destroyed", [](Linker& l) { GameObject::destroy(l.gameObject()); }},
        {"parent destroyed",
         [](Linker& l) { GameObject::destroy(l.transform().parent()->gameObject()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Held by Ref because the last row destroys P itself, before the clean-up below asks for
        // it again.
        Ref<GameObject> p = GameObject::create("P");
        GameObject* o = GameObject::create("O");
        o->transform().setParent(&p->transform());
        Linker* l = o->addComponent<Linker>();
        int calls = 0;
        l->invoke([&] { ++calls; }, 0.0);
        l->invokeRepeating([&] { ++calls; }, 0.0, 0.0);
        EXPECT_TRUE(l->isInvoking());
        c.end(*l);
        // Asked before another frame runs: the calls must go at once, not when the next pass would
        // have reached them.
        EXPECT_FALSE(l->isInvoking());
        frames(2);
        EXPECT_EQ(calls, 0);
        GameObject::destroy(p.tryGet());
        frame();
    }
    // The fixture's owner sets up no calls in this test, so zero means that every round's calls
    // have left the application's list.
    EXPECT_EQ(app.invokes().count(), 0u);
}

TEST_F(InvokeTest, CallsSetUpByACallWaitForTheNextPass) {
    std::vector<std::string> fired;
    owner->invoke(
        [&] {
            fired.push_back("first @" + std::to_string(Time::frameCount()));
            // Already due when it is added, but the pass under way must not pick it up. If it did,
            // a call that sets itself up again with no delay would keep the pass from ending.
            owner->invoke([&] { fired.push_back("second @" + std::to_string(Time::frameCount())); },
                          0.0);
        },
        0.0);
    frames(3);
    EXPECT_EQ(fired, (std::vector<std::string>{"first @1", "second @2"}));
}

TEST_F(InvokeTest, AThrowingCallIsLoggedAndOthersStillFire) {
    int calls = 0;
    owner->invokeRepeating([] { throw std::runtime_error("bad call"); }, 0.0, 0.0);
    owner->invoke([&] { ++calls; }, 0.0);
    frames(2);
    // The single call comes after the thrower in the same pass, so it counts only if the exception
    // is caught around each call.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(logs.errors("bad call"), 2) << "a repeat that throws keeps repeating";
}

TEST_F(InvokeTest, ACallMayDestroyItsOwnComponent) {
    int calls = 0;
    owner->invokeRepeating(
        [&] {
            ++calls;
            GameObject::destroy(owner->gameObject());
        },
        0.0, 0.0);
    // Due in the same pass as the repeat that destroys the owner, and set up after it. It must be
    // dropped in mid-pass, or calls would reach 2.
    owner->invoke([&] { ++calls; }, 0.0);
    frames(3);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine
