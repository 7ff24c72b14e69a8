/*
 * Drives SceneEvent through invoke and reads the outcome from two logs: journal, filled by levers
 * and listeners, and errors, filled by the fixture. Bindings name a target and a registered method
 * and run first, then listeners, each group in the order it was added. A binding or listener that
 * fails is logged and the next still runs. Changes made during an invoke count from the next one.
 */
#include "engine/types/scene_event.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "tests/engine/types/types_fixture.hpp"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class SceneEventTest : public TypesFixture {
protected:
    // Spawns an object of the given name with a Lever that writes to the shared journal, so the
    // name becomes the prefix of its entries.
    Lever* lever(std::string name) {
        auto* l = spawn<Lever>(std::move(name));
        l->journal = &journal;
        return l;
    }
    std::vector<std::string> journal;
};

TEST_F(SceneEventTest, BindingsRunInOrderThenListeners) {
    Lever* a = lever("A");
    Lever* b = lever("B");
    SceneEvent<> pressed;
    pressed.addListener([this] { journal.push_back("listener 1"); });
    pressed.bind(a, "Up");
    pressed.bind(b, "SetFire", 2);
    pressed.addListener([this] { journal.push_back("listener 2"); });
    // Added after both listeners, yet it runs before them: the two kinds are kept apart, not
    // merged by time of adding.
    pressed.bind(a, "Down");

    pressed.invoke();
    EXPECT_THAT(journal, ElementsAre("A.Up", "B.SetFire(2)", "A.Down", "listener 1", "listener 2"));
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(SceneEventTest, BindingsCanTakeTheEventsOwnArgument) {
    Lever* l = lever("L");
    SceneEvent<bool> toggled;
    toggled.bindToEventArgument(l, "TogHUDHeader_Changed");
    toggled.bind(l, "SetFire", 3);  // a constant next to it is still the constant
    toggled.invoke(true);
    toggled.invoke(false);
    EXPECT_THAT(journal,
                ElementsAre("L.Header(on)", "L.SetFire(3)", "L.Header(off)", "L.SetFire(3)"));

    SceneEvent<int> stepped;  // an int reaches a float method widened
    stepped.bindToEventArgument(l, "SetVolume");
    stepped.invoke(2);
    EXPECT_EQ(l->volume, 2.0f);

    SceneEvent<const std::string&> said;
    said.bindToEventArgument(l, "Say");
    said.invoke("hello");
    EXPECT_EQ(journal.back(), "L.Say(hello)");
    EXPECT_THAT(errors, IsEmpty());
}

// The event carries no value, so the SetFire binding cannot be given one; it is logged by method
// name and skipped, and Up still runs.
TEST_F(SceneEventTest, UsingTheArgumentOfAnEventWithoutOneIsLogged) {
    Lever* l = lever("L");
    SceneEvent<> pressed;
    pressed.bindToEventArgument(l, "SetFire");
    pressed.bind(l, "Up");
    pressed.invoke();
    EXPECT_THAT(journal, ElementsAre("L.Up"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("SetFire"));
}

TEST_F(SceneEventTest, GoneTargetsAreSkippedSilently) {
    Lever* gone = lever("Gone");
    Lever* kept = lever("Kept");
    SceneEvent<> pressed;
    pressed.bind(gone, "Up");
    pressed.bind(nullptr, "Up");  // never set in the scene data
    pressed.bind(kept, "Up");
    // Destroyed after binding, so the event still holds the entry at invoke; its target no longer
    // resolves and is passed over without an error.
    GameObject::destroy(gone->gameObject());

    pressed.invoke();
    EXPECT_THAT(journal, ElementsAre("Kept.Up"));
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(SceneEventTest, FailingBindingsLogOneErrorEachAndTheRestStillRun) {
    struct Case {
        const char* method;
        MethodArg arg;
        const char* error;
    };
    // The three rows fail at different stages: looking up the method, matching the argument type,
    // and inside the called method.
    const Case cases[] = {
        {"Upp", {}, R"(Lever has no method "Upp")"},
        {"SetFire", std::string("two"), "Lever.SetFire takes an int argument, got string"},
        {"Explode", {}, "lever jammed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        journal.clear();
        errors.clear();
        Lever* l = lever("Panel");
        SceneEvent<> pressed;
        pressed.bind(l, c.method, c.arg);
        pressed.bind(l, "Down");
        pressed.invoke();
        EXPECT_THAT(journal, ElementsAre("Panel.Down"));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0], HasSubstr(c.error));
        EXPECT_THAT(errors[0], HasSubstr("Panel"));
    }
}

TEST_F(SceneEventTest, ListenerChangesDuringInvokeWaitForTheNextOne) {
    SceneEvent<int> changed;
    std::vector<std::string> calls;
    // Assigned only after the first listener is added, so that lambda captures it by reference and
    // reads the id at invoke time.
    int second = 0;
    bool rewired = false;
    changed.addListener([&](int v) {
        calls.push_back("first " + std::to_string(v));
        // Without this guard the second invoke would add another third listener and the count
        // would end at 3.
        if (rewired)
            return;
        rewired = true;
        // The second listener still gets value 1, as the running pass is not affected; by value 2
        // it is gone and the third has joined.
        changed.removeListener(second);
        changed.addListener([&](int w) { calls.push_back("third " + std::to_string(w)); });
    });
    second = changed.addListener([&](int v) { calls.push_back("second " + std::to_string(v)); });

    changed.invoke(1);
    EXPECT_THAT(calls, ElementsAre("first 1", "second 1"));
    calls.clear();
    changed.invoke(2);
    EXPECT_THAT(calls, ElementsAre("first 2", "third 2"));
    EXPECT_EQ(changed.listenerCount(), 2u);
}

TEST_F(SceneEventTest, BindingChangesDuringInvokeWaitForTheNextOne) {
    auto* button = spawn<PanelButton>("Button");
    Lever* l = lever("L");
    // ClearPressed empties the list while the event is working through it, and the Up binding
    // after it must still run once.
    button->pressed.bind(button, "ClearPressed");
    button->pressed.bind(l, "Up");
    button->pressed.invoke();
    EXPECT_THAT(journal, ElementsAre("L.Up"));
    EXPECT_TRUE(button->pressed.bindings().empty());
    // Nothing is bound now, so the journal keeps its single entry.
    button->pressed.invoke();
    EXPECT_THAT(journal, ElementsAre("L.Up"));
}

TEST_F(SceneEventTest, AThrowingListenerIsLoggedAndTheNextStillRuns) {
    SceneEvent<> pressed;
    bool reached = false;
    pressed.addListener([] { throw std::runtime_error("listener broke"); });
    pressed.addListener([&] { reached = true; });
    pressed.invoke();
    EXPECT_TRUE(reached);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("listener broke"));
}

TEST_F(SceneEventTest, InstantiatedCopiesBindIntoTheCopy) {
    // Template: a panel with a button whose press works a lever inside the panel and one in
    // the scene.
    auto panel = GameObject::createDetached("Panel");
    auto* button = panel->addComponent<PanelButton>();
    auto light = GameObject::createDetached("Light");
    light->addComponent<Lever>();
    GameObject::instantiate(*light, &panel->transform());
    Lever* inner = panel->transform().find("Light")->gameObject()->getComponent<Lever>();
    // Set before the panel is instantiated: the copied lever takes over this pointer, which is how
    // Light.Up reaches the journal.
    inner->journal = &journal;
    Lever* outside = lever("Outside");
    button->pressed.bind(inner, "Up");
    button->pressed.bind(outside, "SetFire", 4);
    button->pressed.addListener([this] { journal.push_back("listener"); });

    GameObject* copy = GameObject::instantiate(*panel);
    auto* copiedButton = copy->getComponent<PanelButton>();
    Lever* copiedInner = copy->transform().find("Light")->gameObject()->getComponent<Lever>();
    ASSERT_NE(copiedInner, inner);
    ASSERT_EQ(copiedButton->pressed.bindings().size(), 2u);
    // A target inside the template is redirected to its counterpart in the copy; one outside stays
    // the same object.
    EXPECT_EQ(copiedButton->pressed.bindings()[0].target.tryGet(), copiedInner);
    EXPECT_EQ(copiedButton->pressed.bindings()[1].target.tryGet(), outside);
    EXPECT_EQ(copiedButton->pressed.bindings()[1].argument, MethodArg(4));

    // Listeners are copied too, so the lambda added to the template runs here.
    copiedButton->pressed.invoke();
    EXPECT_THAT(journal, ElementsAre("Light.Up", "Outside.SetFire(4)", "listener"));
    // The template's own binding still points at the template.
    EXPECT_EQ(button->pressed.bindings()[0].target.tryGet(), inner);
}

}  // namespace
}  // namespace engine::test
