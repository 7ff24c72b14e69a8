// Callback order of components through loads, copies, switches and destruction. Each scenario
// drives the engine and compares the "Name:callback" trace with the order it must produce.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "tests/engine/core/engine_fixture.hpp"
#include "tests/engine/core/recorder.hpp"

namespace engine {
namespace {

using test::Recorder;

// Runs a table of scenarios as parameterized tests, each on its own fixture. A row's lambda
// receives the fixture, builds objects with Recorder components, steps frames and adds marks.
// Recorders and marks write to the same trace, so the place of an entry relative to a mark tells
// whether a callback ran inside a call or later in a frame. Hooks set with on() change objects in
// the middle of a callback. The fixture is declared ahead because the scenario type names it,
// while the fixture derives from a template over that type.
class LifecycleTest;

struct Scenario {
    const char* name;
    std::function<void(LifecycleTest&)> run;
    std::vector<std::string> expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the short name in messages instead
// of the raw bytes of the struct.
void PrintTo(const Scenario& s, std::ostream* os) {
    *os << s.name;
}

class LifecycleTest : public test::EngineFixture, public ::testing::WithParamInterface<Scenario> {
public:
    // A recorded object; the recorder goes on last, so only its own callbacks are traced.
    GameObject* spawn(const std::string& name, GameObject* parent = nullptr, bool active = true) {
        GameObject* o = GameObject::create(name);
        if (parent)
            o->transform().setParent(&parent->transform(), false);
        // Switching off comes before the Recorder is added: on an active object addComponent runs
        // onCreate and onEnable at once, and the trace would already hold them.
        if (!active)
            o->setActive(false);
        o->addComponent<Recorder>(&trace);
        return o;
    }
    static Recorder& rec(GameObject* o) { return *o->getComponent<Recorder>(); }
    // The bar keeps marks apart from the "Name:callback" entries.
    void mark(const std::string& what) { trace.push_back("| " + what); }
    void step() { frame(); }
    // The builder has run and the new components have had their onCreate by the time this returns,
    // so a mark placed after it separates the load from the first frame.
    void load(std::function<void(Scene&)> builder) {
        app.scenes().addScene("level", std::move(builder));
        app.scenes().loadImmediately("level");
    }
    // Detached templates stay alive for the whole scenario.
    GameObject* keepTemplate(std::unique_ptr<GameObject> t) {
        templates.push_back(std::move(t));
        return templates.back().get();
    }

    std::vector<std::unique_ptr<GameObject>> templates;
};

std::vector<Scenario> scenarios() {
    return {
        {"SceneLoadCreatesEverythingBeforeAnyFirstFrame",
         [](LifecycleTest& t) {
             t.load([&t](Scene&) {
                 GameObject* a = GameObject::create("A");
                 a->addComponent<Recorder>(&t.trace);
                 GameObject* b = GameObject::create("B");
                 b->transform().setParent(&a->transform());
                 b->addComponent<Recorder>(&t.trace);
                 GameObject* c = GameObject::create("C");
                 // The disable comes after addComponent but still in time to prevent onEnable,
                 // because during a load the callbacks wait until the builder has finished. C
                 // therefore gets onCreate alone.
                 c->addComponent<Recorder>(&t.trace)->setEnabled(false);
             });
             t.mark("loaded");
             t.step();
         },
         {"A:onCreate", "A:onEnable", "B:onCreate", "B:onEnable", "C:onCreate", "| loaded",
          "A:onFirstFrame", "B:onFirstFrame", "A:onUpdate", "B:onUpdate", "A:onLateUpdate",
          "B:onLateUpdate"}},

        {"DisabledAtLoadGetsItsFirstFrameAfterItsFirstEnable",
         [](LifecycleTest& t) {
             t.load([&t](Scene&) {
                 GameObject::create("C")->addComponent<Recorder>(&t.trace)->setEnabled(false);
             });
             // This frame adds nothing to the trace: a disabled component has had its onCreate,
             // but onFirstFrame waits until it has been enabled.
             t.step();
             t.mark("enable");
             LifecycleTest::rec(GameObject::find("C")).setEnabled(true);
             t.mark("enabled");
             t.step();
         },
         {"C:onCreate", "| enable", "C:onEnable", "| enabled", "C:onFirstFrame", "C:onUpdate",
          "C:onLateUpdate"}},

        {"InstantiateActiveTemplateRunsCallbacksInsideTheCall",
         [](LifecycleTest& t) {
             GameObject* tmpl = t.keepTemplate(GameObject::createDetached("T"));
             tmpl->addComponent<Recorder>(&t.trace);
             auto child = GameObject::createDetached("U");
             child->addComponent<Recorder>(&t.trace);
             // The copy goes under a detached parent, so it stays as silent as the template;
             // nothing is traced before the first mark. The template then holds its own U, and the
             // local one may go when the lambda ends.
             GameObject::instantiate(*child, &tmpl->transform());
             t.mark("template built");
             // Each object is created and enabled before its child is, so T has both callbacks
             // before U has its first. The template itself adds no entries.
             GameObject::instantiate(*tmpl);
             t.mark("copied");
             t.step();
         },
         {"| template built", "T:onCreate", "T:onEnable", "U:onCreate", "U:onEnable", "| copied",
          "T:onFirstFrame", "U:onFirstFrame", "T:onUpdate", "U:onUpdate", "T:onLateUpdate",
          "U:onLateUpdate"}},

        {"InstantiateInactiveTemplateWaitsForActivation",
         [](LifecycleTest& t) {
             GameObject* tmpl = t.keepTemplate(GameObject::createDetached("T"));
             tmpl->addComponent<Recorder>(&t.trace);
             tmpl->setActive(false);
             // The copy takes over the switched-off state, so neither this call nor the frame
             // after it runs a callback; onCreate comes with the activation.
             GameObject* copy = GameObject::instantiate(*tmpl);
             t.step();
             t.mark("activate");
             copy->setActive(true);
             t.mark("activated");
             t.step();
         },
         {"| activate", "T:onCreate", "T:onEnable", "| activated", "T:onFirstFrame", "T:onUpdate",
          "T:onLateUpdate"}},

        {"AddComponentOnActiveObject",
         [](LifecycleTest& t) {
             t.spawn("O");
             t.mark("added");
             t.step();
         },
         {"O:onCreate", "O:onEnable", "| added", "O:onFirstFrame", "O:onUpdate", "O:onLateUpdate"}},

        {"AddComponentOnInactiveObject",
         [](LifecycleTest& t) {
             GameObject* o = t.spawn("O", nullptr, false);
             t.step();
             t.mark("activate");
             o->setActive(true);
             t.mark("activated");
             t.step();
         },
         {"| activate", "O:onCreate", "O:onEnable", "| activated", "O:onFirstFrame", "O:onUpdate",
          "O:onLateUpdate"}},

        {"DisableAndEnableComponentKeepsItsFirstFrame",
         [](LifecycleTest& t) {
             GameObject* o = t.spawn("O");
             t.step();
             t.trace.clear();
             LifecycleTest::rec(o).setEnabled(false);
             t.step();
             t.mark("enable");
             // onFirstFrame happens once in a component's life, so enabling again brings onEnable
             // and then plain updates.
             LifecycleTest::rec(o).setEnabled(true);
             t.step();
         },
         {"O:onDisable", "| enable", "O:onEnable", "O:onUpdate", "O:onLateUpdate"}},

        {"SetActiveOnParentReachesActiveDescendantsOnly",
         [](LifecycleTest& t) {
             GameObject* p = t.spawn("P");
             t.spawn("C", p);
             GameObject* off = t.spawn("Off", p);
             // Off has its own switch turned off, so the parent's switch changes nothing for it in
             // either direction and it is missing from the trace below.
             off->setActive(false);
             t.step();
             t.trace.clear();
             p->setActive(false);
             t.mark("off");
             p->setActive(true);
             t.mark("on");
         },
         {"P:onDisable", "C:onDisable", "| off", "P:onEnable", "C:onEnable", "| on"}},

        {"DestroyRunsDisableThenDestroyForTheWholeTree",
         [](LifecycleTest& t) {
             GameObject* p = t.spawn("P");
             t.spawn("C", p);
             t.step();
             t.trace.clear();
             // The tree is walked twice, parent first each time: onDisable reaches both objects
             // before either gets onDestroy. Both walks finish inside the call, and the frame
             // after it is silent.
             GameObject::destroy(p);
             t.mark("destroyed");
             t.step();
         },
         {"P:onDisable", "C:onDisable", "P:onDestroy", "C:onDestroy", "| destroyed"}},

        {"DestroyBeforeActivationRunsNothing",
         [](LifecycleTest& t) {
             GameObject* p = t.spawn("P");
             GameObject* off = t.spawn("Off", p, false);
             t.trace.clear();
             // Off was never activated and so never had its onCreate, which is why it gets no
             // onDestroy either. The same holds for the inactive root below, while P lives on and
             // has a normal frame.
             GameObject::destroy(off);
             t.mark("child destroyed");
             GameObject::destroy(t.spawn("Never", nullptr, false));
             t.mark("root destroyed");
             t.step();
         },
         {"| child destroyed", "| root destroyed", "P:onFirstFrame", "P:onUpdate",
          "P:onLateUpdate"}},

        {"DestroyOneComponentLeavesTheObject",
         [](LifecycleTest& t) {
             GameObject* o = t.spawn("O");
             t.step();
             t.trace.clear();
             Component::destroy(&LifecycleTest::rec(o));
             t.mark("destroyed");
             t.step();
         },
         {"O:onDisable", "O:onDestroy", "| destroyed"}},

        {"DeactivatingYourselfInOnEnable",
         [](LifecycleTest& t) {
             GameObject* o = t.spawn("O", nullptr, false);
             // A Recorder writes its entry before it runs the hook, so onEnable is traced ahead of
             // the onDisable it causes. The object is off again when the outer setActive returns,
             // and no onFirstFrame follows.
             LifecycleTest::rec(o).on("onEnable",
                                      [](Recorder& r) { r.gameObject()->setActive(false); });
             o->setActive(true);
             t.mark("returned");
             t.step();
         },
         {"O:onCreate", "O:onEnable", "O:onDisable", "| returned"}},

        {"DeactivatingTheParentFromAChildsOnEnable",
         [](LifecycleTest& t) {
             GameObject* p = t.spawn("P", nullptr, false);
             GameObject* c = t.spawn("C", p);
             // P is already enabled when C's hook switches it off, so both get onDisable, parent
             // first, while the activation of P is still under way.
             LifecycleTest::rec(c).on("onEnable", [p](Recorder&) { p->setActive(false); });
             p->setActive(true);
             t.mark("returned");
             t.step();
         },
         {"P:onCreate", "P:onEnable", "C:onCreate", "C:onEnable", "P:onDisable", "C:onDisable",
          "| returned"}},

        {"DestroyingYourselfInOnDisable",
         [](LifecycleTest& t) {
             GameObject* o = t.spawn("O");
             // Destroying an enabled object normally starts with onDisable; here that callback is
             // already running, so it is not repeated and onDestroy follows directly.
             LifecycleTest::rec(o).on("onDisable",
                                      [](Recorder& r) { GameObject::destroy(r.gameObject()); });
             o->setActive(false);
             t.mark("returned");
             t.step();
         },
         {"O:onCreate", "O:onEnable", "O:onDisable", "O:onDestroy", "| returned"}},

        {"ReEnablingYourselfInOnDisable",
         [](LifecycleTest& t) {
             GameObject* o = t.spawn("O");
             t.step();
             t.trace.clear();
             LifecycleTest::rec(o).on("onDisable", [](Recorder& r) {
                 // Taken off first, so the hook acts on a single disable.
                 r.on("onDisable", {});
                 r.setEnabled(true);
             });
             LifecycleTest::rec(o).setEnabled(false);
             t.step();
         },
         {"O:onDisable", "O:onEnable", "O:onUpdate", "O:onLateUpdate"}},

        {"AddingAComponentInOnCreate",
         [](LifecycleTest& t) {
             GameObject* o = t.spawn("O", nullptr, false);
             // The new component gets both onCreate and onEnable inside this hook, ahead of O's
             // own onEnable. First frames then follow the order of the components on the object.
             // Turning logFrames off hides the update entries but not onFirstFrame.
             LifecycleTest::rec(o).on("onCreate", [&t](Recorder& r) {
                 r.gameObject()->addComponent<Recorder>(&t.trace, "Second")->logFrames = false;
             });
             LifecycleTest::rec(o).logFrames = false;
             o->setActive(true);
             t.step();
         },
         {"O:onCreate", "Second:onCreate", "Second:onEnable", "O:onEnable", "O:onFirstFrame",
          "Second:onFirstFrame"}},

        {"SwitchingOnAChildFromTheParentsOnEnable",
         [](LifecycleTest& t) {
             GameObject* p = t.spawn("P", nullptr, false);
             GameObject* c = t.spawn("C", p);
             c->setActive(false);
             // C is switched on while the activation of P is still running, so both the hook and
             // that activation could start it; the trace must show its onCreate and onEnable once.
             LifecycleTest::rec(p).on("onEnable", [c](Recorder&) { c->setActive(true); });
             p->setActive(true);
             t.mark("returned");
         },
         {"P:onCreate", "P:onEnable", "C:onCreate", "C:onEnable", "| returned"}},

        {"DestroyingYourselfInOnCreate",
         [](LifecycleTest& t) {
             GameObject* o = t.spawn("O", nullptr, false);
             // The component was never enabled, so it goes from onCreate to onDestroy with no
             // onDisable between them.
             LifecycleTest::rec(o).on("onCreate",
                                      [](Recorder& r) { GameObject::destroy(r.gameObject()); });
             o->setActive(true);
             t.mark("returned");
             t.step();
         },
         {"O:onCreate", "O:onDestroy", "| returned"}},

        {"DisablingYourselfInOnCreate",
         [](LifecycleTest& t) {
             GameObject* o = t.spawn("O", nullptr, false);
             // Disabling here stops the onEnable that would come next, and the first frame is
             // silent. Enabling later resumes with onEnable and then onFirstFrame, without a
             // second onCreate.
             LifecycleTest::rec(o).on("onCreate", [](Recorder& r) { r.setEnabled(false); });
             o->setActive(true);
             t.step();
             t.mark("enable");
             LifecycleTest::rec(o).setEnabled(true);
             t.step();
         },
         {"O:onCreate", "| enable", "O:onEnable", "O:onFirstFrame", "O:onUpdate",
          "O:onLateUpdate"}},

        {"SwitchedOffBeforeTheFirstPassStartsAfterTheNextSwitchOn",
         [](LifecycleTest& t) {
             GameObject* o = t.spawn("O");
             // The object goes off before any frame has run, so its onFirstFrame stays pending. It
             // is neither run in the silent frame nor lost, and comes after the second onEnable.
             o->setActive(false);
             t.step();
             t.mark("on");
             o->setActive(true);
             t.step();
         },
         {"O:onCreate", "O:onEnable", "O:onDisable", "| on", "O:onEnable", "O:onFirstFrame",
          "O:onUpdate", "O:onLateUpdate"}},

        {"ThrowingCallbacksDoNotStopTheSequence",
         [](LifecycleTest& t) {
             GameObject* o = t.spawn("O", nullptr, false);
             // The entry is written before the throw, so the trace still lists each callback. An
             // exception must stop neither the later callbacks of O nor those of Next in the same
             // pass.
             auto boom = [](Recorder&) { throw std::runtime_error("boom"); };
             LifecycleTest::rec(o)
                 .on("onCreate", boom)
                 .on("onEnable", boom)
                 .on("onFirstFrame", boom)
                 .on("onUpdate", boom)
                 .on("onLateUpdate", boom);
             o->setActive(true);
             t.spawn("Next");
             t.step();
         },
         {"O:onCreate", "O:onEnable", "Next:onCreate", "Next:onEnable", "O:onFirstFrame",
          "Next:onFirstFrame", "O:onUpdate", "Next:onUpdate", "O:onLateUpdate",
          "Next:onLateUpdate"}},

        {"ObjectMadeDuringUpdateStartsNextFrame",
         [](LifecycleTest& t) {
             GameObject* a = t.spawn("A", nullptr, false);
             // B gets onCreate and onEnable at once, in the middle of A's update, but no update or
             // late update in this frame. In frame 2 its onFirstFrame runs ahead of both updates.
             // Clearing the hook keeps a second B from being made.
             LifecycleTest::rec(a).on("onUpdate", [&t](Recorder& r) {
                 t.spawn("B");
                 r.on("onUpdate", {});
             });
             a->setActive(true);
             t.step();
             t.mark("frame 2");
             t.step();
         },
         {"A:onCreate", "A:onEnable", "A:onFirstFrame", "A:onUpdate", "B:onCreate", "B:onEnable",
          "A:onLateUpdate", "| frame 2", "B:onFirstFrame", "A:onUpdate", "B:onUpdate",
          "A:onLateUpdate", "B:onLateUpdate"}},

        {"DestroyedDuringTheUpdatePassGetsNoMoreCallbacks",
         [](LifecycleTest& t) {
             GameObject* a = t.spawn("A");
             t.spawn("B");
             t.step();
             t.trace.clear();
             // A is updated before B, so B is destroyed when its turn in this pass is still to
             // come. It gets onDisable and onDestroy at once and no onUpdate.
             LifecycleTest::rec(a).on(
                 "onUpdate", [](Recorder&) { GameObject::destroy(GameObject::find("B")); });
             t.step();
             t.mark("frame 2");
             t.step();
         },
         {"A:onUpdate", "B:onDisable", "B:onDestroy", "A:onLateUpdate", "| frame 2", "A:onUpdate",
          "A:onLateUpdate"}},

        {"FirstFramesFollowHierarchyNotCreationOrder",
         [](LifecycleTest& t) {
             t.spawn("B");
             GameObject* a = t.spawn("A");
             t.spawn("A2", a);
             // Creation order is B, A, A2. Moving A to the front makes the walk A, then its child
             // A2, then B, which tells the two orders apart.
             a->transform().setAsFirstSibling();
             t.trace.clear();
             for (Recorder* r : GameObject::findObjectsOfType<Recorder>())
                 r->logFrames = false;
             t.step();
         },
         {"A:onFirstFrame", "A2:onFirstFrame", "B:onFirstFrame"}},

        {"EnabledDuringTheFirstFramePassWaitsForTheNextPass",
         [](LifecycleTest& t) {
             GameObject* b = t.spawn("B");
             LifecycleTest::rec(b).setEnabled(false);
             GameObject* a = t.spawn("A");
             // With A in front, the pass has not yet come to B's place when the hook enables it. B
             // still gets only onEnable in this frame, so a component enabled during the pass is
             // not added to it.
             a->transform().setAsFirstSibling();
             LifecycleTest::rec(a).on("onFirstFrame",
                                      [b](Recorder&) { LifecycleTest::rec(b).setEnabled(true); });
             t.trace.clear();
             t.step();
             t.mark("frame 2");
             t.step();
         },
         {"A:onFirstFrame", "B:onEnable", "A:onUpdate", "A:onLateUpdate", "| frame 2",
          "B:onFirstFrame", "A:onUpdate", "B:onUpdate", "A:onLateUpdate", "B:onLateUpdate"}},
    };
}

TEST_P(LifecycleTest, TraceMatches) {
    GetParam().run(*this);
    EXPECT_EQ(trace, GetParam().expected);
}

// The table is built when tests are registered, before any fixture exists, so its lambdas reach
// the engine only through the fixture they are given. GoogleTest needs each name to be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Scenarios, LifecycleTest, ::testing::ValuesIn(scenarios()),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace engine
