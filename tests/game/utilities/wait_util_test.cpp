/*
 * Drives the timed waits, condition waits, queued actions, updaters and routines that run through
 * CoroutineMediator, by stepping whole frames and looking at what has fired. Work is registered
 * through WaitUtil, CoroutineUtil or the mediator itself, and callbacks write into locals of the
 * test that are read after the frames have run. Mediator() goes through Instance(), while
 * TryInstance() can report that there is no mediator yet. A default frame lasts 1/64 s, so the
 * frame counts below translate directly into seconds.
 */
#include "game/utilities/common/wait_util.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/time.hpp"
#include "game/utilities/common/coroutine_mediator.hpp"
#include "game/utilities/common/coroutine_util.hpp"
#include "tests/game/utilities/scene_fixture.hpp"

namespace Utilities::testing {
namespace {

using Common::CoroutineMediator;
using Common::CoroutineUtil;
using Common::WaitUtil;

class WaitUtilTest : public SceneFixture {
protected:
    static CoroutineMediator& Mediator() { return CoroutineMediator::Instance(); }
};

TEST_F(WaitUtilTest, AHalfSecondCountdownFiresOnTheFifthTenthOfASecondAndLeaves) {
    std::vector<int> firedAt;
    float overshoot = -1;
    int pass = 0;
    WaitUtil::Start(0.5f, [&](float o) {
        // pass is captured by reference, so this records the frame being stepped. A call from
        // inside Start would record 0.
        firedAt.push_back(pass);
        overshoot = o;
    });
    for (pass = 1; pass <= 8; ++pass)
        Frame(0.1);
    EXPECT_EQ(firedAt, std::vector<int>{5});
    EXPECT_NEAR(overshoot, 0.0f, 1e-5f);
    EXPECT_TRUE(Mediator().Countdowns().IsEmpty());
}

TEST_F(WaitUtilTest, TimeScaleZeroFreezesGameTimeCountdownsOnly) {
    bool game = false, real = false, condition = false;
    WaitUtil::Start(0.25f, [&](float) { game = true; });
    // Start hands back the registered event, so options set on it before the next frame still
    // apply to the whole wait.
    WaitUtil::Start(0.25f, [&](float) { real = true; })->unscaledTime = true;
    engine::Time::setTimeScale(0.0f);
    // Conditions are polled whatever the clock does.
    WaitUtil::Start([&] { return real; }, [&] { condition = true; });
    // 40 frames are 0.625 s of real time, well past the 0.25 s wait, while game time stands still.
    Frames(40);
    EXPECT_FALSE(game);
    EXPECT_TRUE(real);
    EXPECT_TRUE(condition);
    engine::Time::setTimeScale(1.0f);
    // 17 frames are about 0.27 s. The game-time wait needs its full 0.25 s from here, as nothing
    // was counted while the scale was 0.
    Frames(17);
    EXPECT_TRUE(game);
}

TEST_F(WaitUtilTest, ASecondRegistrationWithTheSameIdReplacesTheFirst) {
    std::vector<std::string> fired;
    auto first = std::make_shared<WaitUtil::CountdownEvent>(7);
    first->waitTime = 0.1f;
    first->doSomething = [&](float) { fired.push_back("first"); };
    auto second = std::make_shared<WaitUtil::CountdownEvent>(7);
    second->waitTime = 0.2f;
    second->doSomething = [&](float) { fired.push_back("second"); };
    Mediator().WaitForSecond(first);
    Frame();
    // Same id 7 as the first event, which has run for one frame. The count stays at one, and 30
    // frames (0.47 s) are enough for both waits, so a surviving first event would show up in
    // fired.
    Mediator().WaitForSecond(second);
    EXPECT_EQ(Mediator().Countdowns().Count(), 1u);
    Frames(30);
    EXPECT_EQ(fired, std::vector<std::string>{"second"});

    // Anonymous events never replace each other.
    int anonymous = 0;
    WaitUtil::Start(0.1f, [&](float) { ++anonymous; });
    WaitUtil::Start(0.1f, [&](float) { ++anonymous; });
    Frames(10);
    EXPECT_EQ(anonymous, 2);
}

TEST_F(WaitUtilTest, AnAutoRestartCountdownDropsItsOvershootAtEachFiring) {
    std::vector<int> passes;
    std::vector<float> overshoots;
    int pass = 0;
    auto e = WaitUtil::Start(1.0f, [&](float o) {
        passes.push_back(pass);
        overshoots.push_back(o);
    });
    // Each round starts again from zero: four frames of 0.3 s make 1.2 s, which fires with 0.2 s
    // over, and the next round needs four frames again.
    e->autoRestart = true;
    for (pass = 1; pass <= 12; ++pass)
        Frame(0.3);
    // Carried over, the second firing would come on pass 7.
    EXPECT_EQ(passes, (std::vector<int>{4, 8, 12}));
    for (float o : overshoots)
        EXPECT_NEAR(o, 0.2f, 1e-5f);
    // An auto-restarting countdown stays registered after it fires.
    EXPECT_EQ(Mediator().Countdowns().Count(), 1u);
}

TEST_F(WaitUtilTest, ABreakConditionEndsTheCountdownWithoutTheCall) {
    bool broken = false, fired = false;
    auto e = WaitUtil::Start(0.5f, [&](float) { fired = true; });
    e->breakCondition = [&] { return broken; };
    Frames(5);
    // Only 5/64 s have passed, so the countdown is still waiting. The 64 frames after the break
    // last a full second, twice the wait.
    broken = true;
    Frame();
    EXPECT_TRUE(Mediator().Countdowns().IsEmpty());
    Frames(64);
    EXPECT_FALSE(fired);
}

TEST_F(WaitUtilTest, QueuedActionsRunOnePerFrameInOrder) {
    std::vector<std::pair<std::string, std::uint64_t>> ran;
    // The name is captured by value because the loop variable is gone by the time the action runs.
    for (const char* name : {"a", "b", "c"})
        Mediator().Enqueue([&, name] { ran.emplace_back(name, engine::Time::frameCount()); });
    Mediator().Enqueue(nullptr);  // an empty entry takes its frame and does nothing
    // Three actions and the empty entry take four frames, which leaves one to spare.
    Frames(5);
    ASSERT_EQ(ran.size(), 3u);
    EXPECT_EQ(ran[0].first + ran[1].first + ran[2].first, "abc");
    EXPECT_EQ(ran[1].second, ran[0].second + 1);
    EXPECT_EQ(ran[2].second, ran[1].second + 1);
}

// Registers a condition that is already true from its update.
class RegistersInUpdate : public engine::Component {
public:
    void onUpdate() override {
        if (registered)
            return;
        registered = true;
        WaitUtil::Start([] { return true; },
                        [this] { triggeredFrame = engine::Time::frameCount(); });
        // Zero means not triggered yet. A nonzero value straight after Start would mean that the
        // action ran inside the call.
        calledInside = triggeredFrame != 0;
        registeredFrame = engine::Time::frameCount();
    }
    bool registered = false;
    bool calledInside = false;
    std::uint64_t registeredFrame = 0;
    std::uint64_t triggeredFrame = 0;
};

TEST_F(WaitUtilTest, AConditionAlreadyTrueTriggersLaterInTheSameFrameNeverInsideTheCall) {
    // The mediator does not exist yet: the first registration makes it mid-frame.
    ASSERT_EQ(CoroutineMediator::TryInstance(), nullptr);
    auto* c = Create("Registrar")->addComponent<RegistersInUpdate>();
    Frames(2);
    ASSERT_TRUE(c->registered);
    EXPECT_FALSE(c->calledInside);
    EXPECT_EQ(c->triggeredFrame, c->registeredFrame);
    EXPECT_TRUE(Mediator().Conditions().IsEmpty());
}

TEST_F(WaitUtilTest, AFalseConditionIsPolledEveryPassAndTriggersOnce) {
    bool open = false;
    int triggers = 0;
    int polls = 0;
    auto e = WaitUtil::Start([&] { return open; }, [&] { ++triggers; });
    e->onUpdate = [&] { ++polls; };
    Frames(3);
    EXPECT_EQ(polls, 3);
    open = true;
    Frames(3);
    EXPECT_EQ(triggers, 1);
    // The pass that finds the condition true triggers without calling onUpdate, so the count stays
    // at three.
    EXPECT_EQ(polls, 3);
}

TEST_F(WaitUtilTest, TheMediatorIsHiddenSwitchesOffWhenIdleAndOnAgainForNewWork) {
    int fired = 0;
    WaitUtil::Start(0.05f, [&](float) { ++fired; });
    CoroutineMediator& m = Mediator();
    EXPECT_EQ(m.gameObject()->name(), "CoroutineMedator");
    EXPECT_TRUE(m.gameObject()->hidden());
    // A hidden object is left out of type searches, so the mediator has to be reached through
    // Instance().
    EXPECT_TRUE(engine::GameObject::findObjectsOfType<CoroutineMediator>().empty());
    EXPECT_TRUE(m.enabled());
    Frames(5);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(m.enabled());
    WaitUtil::Start(0.05f, [&](float) { ++fired; });
    EXPECT_TRUE(m.enabled());
    Frames(5);
    EXPECT_EQ(fired, 2);

    m.Enqueue([&] { ++fired; });
    // Clear drops the queued action before its frame comes and switches the mediator off at once,
    // without waiting for a frame.
    m.Clear();
    EXPECT_FALSE(m.enabled());
    Frames(3);
    EXPECT_EQ(fired, 2);
}

TEST_F(WaitUtilTest, WaitsAndRoutinesOutliveASceneLoad) {
    app_.scenes().addScene("First", [](engine::Scene&) {});
    app_.scenes().addScene("Second", [](engine::Scene&) {});
    app_.scenes().loadScene("First");
    Frame();
    bool countdown = false, condition = false;
    int routineSteps = 0;
    WaitUtil::Start(0.5f, [&](float) { countdown = true; });
    bool gate = false;
    WaitUtil::Start([&] { return gate; }, [&] { condition = true; });
    // The lambda object dies at the end of this statement while the coroutine lives on, so a
    // capture would dangle. The counter is passed as a parameter instead, because parameters are
    // kept in the coroutine frame.
    CoroutineUtil::StartCoroutine([](int& steps) -> engine::Routine {
        for (;;) {
            ++steps;
            co_await engine::waitSeconds(0.1);
        }
    }(routineSteps));
    CoroutineMediator* before = &Mediator();
    app_.scenes().loadScene("Second");
    Frames(3);
    // The gate opens three frames after the load was asked for, so a condition registered under
    // the first scene has to trigger under the second.
    gate = true;
    Frames(40);
    EXPECT_TRUE(countdown);
    EXPECT_TRUE(condition);
    EXPECT_EQ(&Mediator(), before);
    // Still stepping although the mediator switched itself off when the waits were done.
    EXPECT_FALSE(Mediator().enabled());
    const int steps = routineSteps;
    // 13 frames are about 0.2 s, enough for at least one more step of a routine that waits 0.1 s.
    Frames(13);
    EXPECT_GT(routineSteps, steps);
}

TEST_F(WaitUtilTest, AResumeAddsTheGapOnceToRealTimeCountdowns) {
    float elapsedReal = 0, elapsedGame = 0;
    auto real = WaitUtil::Start(100.0f, nullptr);
    real->unscaledTime = true;
    auto game = WaitUtil::Start(100.0f, nullptr);
    Frame(0.25);
    // The gap between these two calls has no fixed length, so the test checks only that the
    // real-time wait gained something beyond its two frames of 0.25 s. The game-time wait has to
    // stay at exactly 0.5 s.
    app_.notifyPause(true);
    app_.notifyPause(false);
    // The clock moves on between the resume and the next frame.
    Frame(0.25);
    elapsedReal = real->Elapsed();
    elapsedGame = game->Elapsed();
    EXPECT_NEAR(elapsedGame, 0.5f, 1e-5f);
    EXPECT_GT(elapsedReal, 0.5f);
    // A further frame adds its own 0.25 s and nothing else; a gap counted again would show here.
    Frame(0.25);
    EXPECT_NEAR(real->Elapsed() - elapsedReal, 0.25f, 1e-5f);
}

TEST_F(WaitUtilTest, AThrowingCallbackIsLoggedAndTheOthersStillRun) {
    bool other = false;
    WaitUtil::Start(0.01f, [](float) { throw std::runtime_error("boom"); });
    WaitUtil::Start(0.01f, [&](float) { other = true; });
    Frames(3);
    EXPECT_TRUE(other);
    // The event that threw is removed like the other one, so it cannot throw again on the next
    // frame.
    EXPECT_TRUE(Mediator().Countdowns().IsEmpty());
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("boom"), std::string::npos);
}

// Counts its steps for as long as its owner keeps it.
struct Counter : Common::IUpdate {
    void Update(float pDetalTime) override {
        ++steps;
        total += pDetalTime;
    }
    int steps = 0;
    float total = 0;
};

TEST_F(WaitUtilTest, UpdatersStepOnRealTimeOnceEachUntilRemovedOrDropped) {
    auto kept = std::make_shared<Counter>();
    auto dropped = std::make_shared<Counter>();
    Mediator().AddUpdate(kept);
    // Adding the same updater twice keeps one registration: four frames give four steps, not
    // eight.
    Mediator().AddUpdate(kept);
    Mediator().AddUpdate(dropped);
    engine::Time::setTimeScale(0.0f);
    Frames(4, 0.125);
    EXPECT_EQ(kept->steps, 4);
    EXPECT_FLOAT_EQ(kept->total, 0.5f);
    std::weak_ptr<Counter> gone = dropped;
    // The mediator does not own its updaters. Once this last owner lets go the object dies, and
    // the next frame leaves one updater in the count.
    dropped.reset();
    Frame();
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(Mediator().UpdaterCount(), 1u);
    Mediator().RemoveUpdate(kept);
    Frames(2);
    // Four steps from the first run and one from the frame after the drop; the two frames after
    // removal add none.
    EXPECT_EQ(kept->steps, 5);
    EXPECT_FALSE(Mediator().enabled());
}

}  // namespace
}  // namespace Utilities::testing
