/*
 * Pins down how long a FrameHook keeps its callback registered with an Application, through
 * removal, moves, copies and the end of the application itself. The fixture tests append names to
 * the shared trace from the PostLate phase, then compare the whole trace, so a missing, extra or
 * misplaced call shows. Ticker holds a hook inside a component, filled in onEnable and emptied in
 * onDisable. The last test makes its own Application, since the hook there has to outlive it.
 */
#include "engine/core/frame_hook.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/application.hpp"
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/util/clock.hpp"
#include "tests/engine/core/engine_fixture.hpp"

namespace engine {
namespace {

class FrameHookTest : public test::EngineFixture {
public:
    FrameHook traced(const std::string& name) {
        return FrameHook(app, AppPhase::PostLate, [this, name] { trace.push_back(name); });
    }
};

TEST_F(FrameHookTest, RunsEachFrameUntilItGoesOrIsRemoved) {
    {
        FrameHook kept = traced("kept");
        FrameHook removed = traced("removed");
        EXPECT_TRUE(removed.active());
        EXPECT_EQ(removed.app(), &app);
        frame();
        removed.remove();
        removed.remove();  // twice is fine
        EXPECT_FALSE(removed.active());
        EXPECT_EQ(removed.app(), nullptr);
        frame();
    }
    // Both hooks are out of scope by now, so this third frame must add nothing after the second
    // kept.
    frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"kept", "removed", "kept"}));
}

TEST_F(FrameHookTest, MovesHandTheHookOnAndCopiesStartWithout) {
    FrameHook a = traced("a");
    FrameHook moved = std::move(a);
    EXPECT_FALSE(a.active());  // NOLINT(bugprone-use-after-move): a moved-from hook is off
    a.remove();                // and taking it off does not reach the one it handed on
    frame();

    FrameHook target = traced("replaced");
    target = std::move(moved);  // the hook it held goes
    frame();

    const FrameHook copy(target);
    EXPECT_FALSE(copy.active());
    { FrameHook dropped(target); }
    // Neither the copy nor the dropped one may take target's callback off with it: this frame
    // supplies the third a.
    frame();
    EXPECT_TRUE(target.active());
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "a", "a"}));
}

// Registers while it is on, like the views and systems that hold one.
class Ticker : public Component {
public:
    // Read only when the hook fires, so a test may set it after addComponent.
    std::vector<std::string>* trace = nullptr;
    void onEnable() override {
        hook_ = FrameHook(Application::current(), AppPhase::PostLate,
                          [this] { trace->push_back(gameObject()->name()); });
    }
    void onDisable() override { hook_.remove(); }

private:
    FrameHook hook_;
};

TEST_F(FrameHookTest, AComponentHoldingOneCanStillBeCopiedAndEachCopyHooksItself) {
    GameObject* original = GameObject::create("original");
    original->addComponent<Ticker>()->trace = &trace;
    // The copied hook_ starts empty and the copy's own onEnable fills it, with a callback that
    // captures the copy. A shared registration would log the original's name twice.
    GameObject* copy = GameObject::instantiate(*original);
    ASSERT_NE(copy->getComponent<Ticker>(), nullptr);
    copy->setName("copy");
    frame();
    original->setActive(false);
    frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"original", "copy", "copy"}));
}

TEST(FrameHookLifetime, OutlivingItsApplicationIsSafe) {
    ManualFrameClock clock;
    std::vector<std::string> trace;
    FrameHook hook;
    {
        auto app = std::make_unique<Application>(
            Application::Options{.clock = &clock, .settings = nullptr});
        hook = FrameHook(*app, AppPhase::PostLate, [&] { trace.push_back("tick"); });
        clock.advance(0.001);
        app->tick();
    }
    EXPECT_FALSE(hook.active());
    EXPECT_EQ(hook.app(), nullptr);
    // A new application, perhaps at the same address, is not the one the hook was on.
    Application next(Application::Options{.clock = &clock, .settings = nullptr});
    hook.remove();
    clock.advance(0.001);
    next.tick();
    EXPECT_EQ(trace, std::vector<std::string>{"tick"});
}

}  // namespace
}  // namespace engine
