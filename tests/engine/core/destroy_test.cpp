// Destruction: what stops seeing an object at once, when memory goes, delayed forms, and how
// handles behave afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/missing_reference_error.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/time.hpp"
#include "tests/engine/core/engine_fixture.hpp"
#include "tests/engine/core/linker.hpp"
#include "tests/engine/core/recorder.hpp"

namespace engine {
namespace {

using test::Linker;
using test::Recorder;

class DestroyTest : public test::EngineFixture {
public:
    // Root "P" (tag "Boss") with child "C"; both carry a Linker and a Recorder.
    void SetUp() override {
        p = GameObject::create("P");
        p->setTag("Boss");
        c = GameObject::create("C");
        c->transform().setParent(&p->transform());
        for (GameObject* o : {p, c}) {
            o->addComponent<Linker>();
            o->addComponent<Recorder>(&trace)->logFrames = false;
        }
        // Lets the start-up callbacks run, so that clearing the trace leaves each test with only
        // the lines it causes itself.
        frame();
        trace.clear();
    }
    GameObject* p = nullptr;
    GameObject* c = nullptr;
};

TEST_F(DestroyTest, DestroyDetachesAtOnceAndFreesAtEndOfFrame) {
    // Handles of several kinds are taken: to the objects, to a transform, to a component by its
    // own type and to one by its base type. All must empty together, the child's as well as the
    // parent's.
    Ref<GameObject> refP = p;
    Ref<GameObject> refC = c;
    Ref<Transform> refT = &c->transform();
    Ref<Linker> refL = c->getComponent<Linker>();
    Ref<Component> refR = p->getComponent<Recorder>();
    const std::size_t roots = app.scenes().activeScene()->rootCount();

    GameObject::destroy(p);

    // Each value is the result of empty(), so true means that the handle has let go.
    for (bool alive : {refP.empty(), refC.empty(), refT.empty(), refL.empty(), refR.empty()}) {
        EXPECT_TRUE(alive);
    }
    // Only P was a root, so the count falls by one although two objects went.
    EXPECT_EQ(app.scenes().activeScene()->rootCount(), roots - 1);
    EXPECT_EQ(GameObject::find("P"), nullptr);
    EXPECT_EQ(GameObject::find("C"), nullptr);
    EXPECT_EQ(GameObject::findWithTag("Boss"), nullptr);
    EXPECT_TRUE(GameObject::findObjectsOfType<Linker>(true).empty());
    EXPECT_GT(app.buriedCount(), 0u) << "memory stays until the end of the frame";
    frame();
    EXPECT_EQ(app.buriedCount(), 0u);
}

TEST_F(DestroyTest, DestroyingAChildUpdatesItsParentAtOnce) {
    GameObject* sibling = GameObject::create("D");
    sibling->transform().setParent(&p->transform());
    GameObject::destroy(c);
    EXPECT_EQ(p->transform().childCount(), 1);
    EXPECT_EQ(p->transform().child(0), &sibling->transform());
    EXPECT_EQ(p->transform().find("C"), nullptr);
    // The sibling moves from index 1 to 0 at once, with no frame in between.
    EXPECT_EQ(sibling->transform().siblingIndex(), 0);
    // The one left is P's own: the search includes the object it starts from, and D has no Linker.
    EXPECT_EQ(p->getComponentsInChildren<Linker>().size(), 1u);
}

TEST_F(DestroyTest, UsingAnEmptyHandleThrows) {
    // A handle that never pointed at anything and one whose target has gone must behave alike.
    Ref<Linker> never;
    Ref<Linker> gone = c->getComponent<Linker>();
    GameObject::destroy(c);
    for (Ref<Linker>* r : {&never, &gone}) {
        EXPECT_FALSE(*r);
        EXPECT_EQ(r->tryGet(), nullptr);
        EXPECT_THROW(r->get(), MissingReferenceError);
        // The arrow throws before the assignment, so nothing is written to the destroyed
        // component.
        EXPECT_THROW((*r)->value = 1, MissingReferenceError);
    }
    EXPECT_TRUE(never == gone) << "empty handles compare equal";
}

TEST_F(DestroyTest, ADestroyedObjectGetsNoFurtherCallbacks) {
    auto* r = c->getComponent<Recorder>();
    r->logFrames = true;
    int fired = 0;
    // Still waiting when the object is destroyed, so it must be dropped with it.
    r->invoke([&] { ++fired; }, 0.0);
    GameObject::destroy(c);
    // destroy has already logged C's onDisable and onDestroy by now; clearing them means that any
    // later "C:" line is a callback too many.
    trace.clear();
    frames(2);
    app.notifyFocus(false);
    app.notifyPause(true);
    app.shutdown();
    EXPECT_EQ(fired, 0);
    // P is still there and may log its own lines, so only those of C are counted.
    EXPECT_EQ(std::count_if(trace.begin(), trace.end(),
                            [](const std::string& s) { return s.starts_with("C:"); }),
              0);
}

TEST_F(DestroyTest, SecondDestroyAndNullAreHarmless) {
    GameObject::destroy(c);
    // C's own callbacks ran inside destroy, so whatever is in the trace after this would come from
    // the null calls or from the frame.
    trace.clear();
    GameObject::destroy(nullptr);
    Component::destroy(nullptr);
    GameObject::destroyAtEndOfFrame(nullptr);
    frame();
    EXPECT_TRUE(trace.empty());
}

TEST_F(DestroyTest, DestroyAtEndOfFrameLetsTheFrameFinish) {
    c->getComponent<Recorder>()->logFrames = true;
    Ref<GameObject> ref = c;
    app.addHook(AppPhase::EndOfFrame, [&] { trace.push_back(ref ? "alive at hook" : "gone"); });
    GameObject::destroyAtEndOfFrame(c);
    EXPECT_TRUE(ref);
    frame();
    EXPECT_FALSE(ref);
    // The end-of-frame hook runs before the delayed destruction, so it still finds the object
    // alive after both updates.
    EXPECT_EQ(trace, (std::vector<std::string>{"C:onUpdate", "C:onLateUpdate", "alive at hook",
                                               "C:onDisable", "C:onDestroy"}));
}

TEST_F(DestroyTest, DestroyAfterADelayCountsGameTime) {
    struct Case {
        const char* name;
        float timeScale;
        int framesUntilGone;  // 0: never within 20 frames
    };
    // The delay is 0.025 s and a frame lasts 0.01 s. At normal speed 0.01, 0.02, 0.03 passes it on
    // frame 3; at half speed five steps of 0.005 reach it on frame 5; when paused no game time
    // passes.
    const Case cases[] = {{"normal speed", 1.0f, 3}, {"half speed", 0.5f, 5}, {"paused", 0.0f, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Time::setTimeScale(k.timeScale);
        for (bool wholeObject : {true, false}) {
            GameObject* o = GameObject::create("Timed");
            Ref<Linker> l = o->addComponent<Linker>();
            Ref<GameObject> obj = o;
            if (wholeObject) {
                GameObject::destroy(o, 0.025);
            } else {
                Component::destroy(l.get(), 0.025);
            }
            int n = 0;
            // The limit of 20 frames ends the wait in the paused case, where the handle would
            // never empty.
            while (l && n < 20) {
                frame(0.01);
                ++n;
            }
            EXPECT_EQ(l ? 0 : n, k.framesUntilGone);
            // The object survives when only its component was to go, or when time stood still.
            EXPECT_EQ(static_cast<bool>(obj), !wholeObject || k.framesUntilGone == 0);
            // Clears away whatever is left; tryGet gives null for an object already gone, which
            // destroy accepts.
            GameObject::destroy(obj.tryGet());
        }
    }
}

TEST_F(DestroyTest, DestroyingOthersFromDestroyCallbacksIsSafe) {
    GameObject* other = GameObject::create("Other");
    other->addComponent<Recorder>(&trace);
    trace.clear();
    // Starts a new destruction from inside a running one; Other's lines come after C's onDestroy.
    c->getComponent<Recorder>()->on("onDestroy",
                                    [other](Recorder&) { GameObject::destroy(other); });
    p->getComponent<Recorder>()->on("onDisable", [this](Recorder&) {
        GameObject::destroy(c);  // already on its way out
    });
    GameObject::destroy(p);
    frame();
    // The whole tree is disabled before any of it gets onDestroy, parent before child in both
    // passes. C appears once in each, so the extra destroy from P's onDisable had no effect.
    EXPECT_EQ(trace,
              (std::vector<std::string>{"P:onDisable", "C:onDisable", "P:onDestroy", "C:onDestroy",
                                        "Other:onDisable", "Other:onDestroy"}));
}

TEST_F(DestroyTest, HandlesStillWorkDuringOnDestroy) {
    Ref<Linker> mine = c->getComponent<Linker>();
    bool sawAlive = false;
    c->getComponent<Recorder>()->on("onDestroy", [&](Recorder& r) {
        sawAlive = static_cast<bool>(mine) && r.gameObject()->name() == "C";
    });
    GameObject::destroy(c);
    // No frame has run, so both the callback and the emptying of the handle happened inside
    // destroy, in that order.
    EXPECT_TRUE(sawAlive);
    EXPECT_FALSE(mine);
}

TEST_F(DestroyTest, DestroyingOneComponentKeepsTheRest) {
    Ref<Linker> l = c->getComponent<Linker>();
    Component::destroy(l.get());
    EXPECT_FALSE(l);
    EXPECT_EQ(c->getComponent<Linker>(), nullptr);
    EXPECT_NE(c->getComponent<Recorder>(), nullptr);
    // Only the Recorder is left; the transform is not counted among the components.
    EXPECT_EQ(c->components().size(), 1u);
    frame();
    EXPECT_EQ(app.buriedCount(), 0u);
}

// Moves a named child out to the scene's root when its object is about to go, the way a
// platform lets its rider off.
class Evictor : public Component {
public:
    // Notes whether the object was still active at the call, then frees the child named "Rider",
    // if there is one. The true passed to setParent keeps the rider's world position, which the
    // test below checks.
    void onBeforeDestroy() override {
        calls->push_back(gameObject()->activeInHierarchy());
        if (Transform* t = transform().find("Rider"))
            t->setParent(nullptr, true);
    }
    std::vector<bool>* calls = nullptr;
};

TEST_F(DestroyTest, WhatOnBeforeDestroyMovesOutLivesOnWhereverTheDestroyStarts) {
    struct Row {
        const char* destroyed;
        bool delayed;
    };
    // The platform goes by itself, along with its parent, and with a delay. In each row its
    // onBeforeDestroy must run early enough to save the rider.
    const Row rows[] = {{"Platform", false}, {"Wheel", false}, {"Platform", true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.destroyed << (r.delayed ? " at end of frame" : ""));
        GameObject* wheel = GameObject::create("Wheel");
        GameObject* platform = GameObject::create("Platform");
        platform->transform().setParent(&wheel->transform());
        platform->transform().setPosition({3.0f, 2.0f, 0.0f});
        std::vector<bool> calls;
        platform->addComponent<Evictor>()->calls = &calls;
        GameObject* rider = GameObject::create("Rider");
        rider->transform().setParent(&platform->transform(), false);
        // The platform stands at (3, 2, 0), so this offset puts the rider at (3, 3, 0) in the
        // world, where it must still be after the move.
        rider->transform().setLocalPosition({0.0f, 1.0f, 0.0f});
        const Ref<Linker> alive(rider->addComponent<Linker>());
        frame();
        // In the "Wheel" row the plain pointer is no longer valid after the frame, so the clean-up
        // below goes through this handle.
        const Ref<GameObject> wheelLeft(wheel);
        GameObject* target = std::string_view(r.destroyed) == "Wheel" ? wheel : platform;
        if (r.delayed)
            GameObject::destroyAtEndOfFrame(target);
        else
            GameObject::destroy(target);
        frame();
        // The vector must equal a single true: a second call, or one made after the platform was
        // switched off, would fail.
        EXPECT_EQ(calls, std::vector<bool>{true}) << "once, while all of it is on";
        // Stops the test on failure, because the lines below use the plain rider pointer, which
        // would then point at freed memory.
        ASSERT_TRUE(alive) << "the rider was moved out in time";
        EXPECT_EQ(rider->parent(), nullptr);
        EXPECT_TRUE(rider->activeInHierarchy());
        EXPECT_EQ(rider->transform().position(), Vector3(3.0f, 3.0f, 0.0f));
        EXPECT_EQ(GameObject::find(r.destroyed), nullptr);
        // The next row creates objects with the same names, so nothing of this one may be left for
        // find to return.
        GameObject::destroy(rider);
        GameObject::destroy(wheelLeft.tryGet());
        frame();
    }
}

}  // namespace
}  // namespace engine
