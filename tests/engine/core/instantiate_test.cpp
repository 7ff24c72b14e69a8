// Copies of object trees: what is copied, where handles point afterwards, where the copy goes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/math/vector3.hpp"
#include "tests/engine/core/engine_fixture.hpp"
#include "tests/engine/core/linker.hpp"
#include "tests/engine/core/recorder.hpp"
#include "tests/engine/core/unclonable.hpp"

namespace engine {
namespace {

using test::Linker;
using test::Recorder;
using test::Unclonable;

// Checks copies made from a template tree: their contents, where their handles lead, which
// callbacks they get and where they are placed. The fixture assembles a detached template whose
// Linker components refer to each other, to the tree and to an object outside it. Tests
// instantiate it, then compare the copy with the template and confirm that the template itself is
// unchanged. Positions and angles go through this helper with a small tolerance, since rotation
// and conversion between local and world space leave rounding errors.
void expectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class InstantiateTest : public test::EngineFixture {
public:
    // A detached template "Enemy" with children "Gun" and "Shield" (switched off), each with a
    // Linker; the root's Linker points at every part of the tree and at one outside object.
    void SetUp() override {
        outside = GameObject::create("Outside");
        tmpl = GameObject::createDetached("Enemy");
        tmpl->setTag("Foe");
        tmpl->setLayer(5);
        tmpl->transform().setLocalPosition({1, 2, 3});
        // Gun and Shield start as separate templates owned by this function and are released when
        // it ends. What stays in the tree are copies of them.
        auto gun = GameObject::createDetached("Gun");
        gun->transform().setLocalPosition({0.5f, 0, 0});
        gun->addComponent<Linker>()->value = 2;
        auto shield = GameObject::createDetached("Shield");
        shield->setActive(false);
        shield->addComponent<Linker>()->value = 3;
        GameObject::instantiate(*gun, &tmpl->transform());
        GameObject::instantiate(*shield, &tmpl->transform());
        // Added after the children are in place, so copying Gun and Shield does not involve it.
        root = tmpl->addComponent<Linker>();
        root->value = 1;
        // Looks up the copy inside the tree. A handle to the local gun would be empty once this
        // function returns.
        Transform* gunT = tmpl->transform().find("Gun");
        root->object = tmpl.get();
        root->place = &tmpl->transform();
        root->peer = root;
        root->any = gunT->gameObject()->getComponent<Linker>();
        // The outside object sits between two inner ones, so a test can see that each entry of the
        // list is judged separately.
        root->objects = {gunT->gameObject(), outside,
                         tmpl->transform().find("Shield")->gameObject()};
        // Links now run both ways, from the root to Gun and back. A copy gets them right only if
        // handles can lead to parts both above and below their owner.
        gunT->gameObject()->getComponent<Linker>()->peer = root;
        gunT->gameObject()->getComponent<Linker>()->place = &tmpl->transform();
    }
    GameObject* outside = nullptr;
    // The template is owned by the test and belongs to no scene.
    std::unique_ptr<GameObject> tmpl;
    Linker* root = nullptr;
};

TEST_F(InstantiateTest, CopiesTheWholeTree) {
    GameObject* copy = GameObject::instantiate(*tmpl);
    EXPECT_NE(copy, tmpl.get());
    EXPECT_NE(copy->instanceId(), tmpl->instanceId());
    EXPECT_EQ(copy->name(), "Enemy");
    EXPECT_EQ(copy->tag(), "Foe");
    EXPECT_EQ(copy->layer(), 5);
    // Both children are expected, although Shield is switched off. Stopping here on a wrong count
    // protects the child accesses below.
    ASSERT_EQ(copy->transform().childCount(), 2);
    EXPECT_EQ(copy->transform().child(0)->gameObject()->name(), "Gun");
    EXPECT_EQ(copy->transform().child(1)->gameObject()->name(), "Shield");
    EXPECT_EQ(copy->getComponent<Linker>()->value, 1);
    EXPECT_EQ(copy->transform().child(1)->gameObject()->getComponent<Linker>()->value, 3);
    expectNear(copy->transform().find("Gun")->localPosition(), {0.5f, 0, 0});
    EXPECT_EQ(tmpl->transform().childCount(), 2) << "the template is left as it was";
}

TEST_F(InstantiateTest, HandlesInsideTheTemplatePointIntoTheCopy) {
    GameObject* copy = GameObject::instantiate(*tmpl);
    auto* l = copy->getComponent<Linker>();
    GameObject* gun = copy->transform().find("Gun")->gameObject();
    GameObject* shield = copy->transform().find("Shield")->gameObject();
    // Each handle must lead to the matching part of the copy and not back into the template.
    EXPECT_EQ(l->object.tryGet(), copy);
    EXPECT_EQ(l->place.tryGet(), &copy->transform());
    EXPECT_EQ(l->peer.tryGet(), l);
    EXPECT_EQ(l->any.tryGet(), gun->getComponent<Linker>());
    ASSERT_EQ(l->objects.size(), 3u);
    EXPECT_EQ(l->objects[0].tryGet(), gun);
    EXPECT_EQ(l->objects[1].tryGet(), outside) << "handles out of the template stay";
    EXPECT_EQ(l->objects[2].tryGet(), shield);
    EXPECT_EQ(gun->getComponent<Linker>()->peer.tryGet(), l);
    EXPECT_EQ(gun->getComponent<Linker>()->place.tryGet(), &copy->transform());
    // And the template's own handles are untouched.
    EXPECT_EQ(root->peer.tryGet(), root);
    EXPECT_EQ(root->object.tryGet(), tmpl.get());
}

TEST_F(InstantiateTest, TwoCopiesAreIndependent) {
    GameObject* a = GameObject::instantiate(*tmpl);
    GameObject* b = GameObject::instantiate(*tmpl);
    EXPECT_EQ(b->getComponent<Linker>()->peer.tryGet(), b->getComponent<Linker>());
    // If the second copy had a handle into the first, destroying the first would empty it.
    GameObject::destroy(a);
    EXPECT_TRUE(b->getComponent<Linker>()->object);
    EXPECT_EQ(b->getComponent<Linker>()->object.tryGet(), b);
}

TEST_F(InstantiateTest, CopyOfALiveObjectRemapsIntoTheCopy) {
    // The source is now an ordinary object in the scene. Its handles were already remapped once
    // and must be remapped again for the second copy.
    GameObject* live = GameObject::instantiate(*tmpl);
    GameObject* copy = GameObject::instantiate(*live);
    EXPECT_EQ(copy->getComponent<Linker>()->object.tryGet(), copy);
    EXPECT_EQ(copy->getComponent<Linker>()->objects[1].tryGet(), outside);
    EXPECT_EQ(live->getComponent<Linker>()->object.tryGet(), live);
}

TEST_F(InstantiateTest, ActiveFlagsAndEnabledFlagsAreKept) {
    tmpl->getComponent<Linker>()->setEnabled(false);
    GameObject* copy = GameObject::instantiate(*tmpl);
    GameObject* shield = copy->transform().find("Shield")->gameObject();
    // The copy is on because its own flag is set and it now lives in a scene. The template has the
    // same flag but is never active.
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_FALSE(shield->activeSelf());
    // Shield's own flag was copied as off, so it stays inactive below an active parent.
    EXPECT_FALSE(shield->activeInHierarchy());
    EXPECT_FALSE(copy->getComponent<Linker>()->enabled());

    // Switching off the template's root decides how later copies start, and this one comes out
    // switched off.
    tmpl->setActive(false);
    GameObject* off = GameObject::instantiate(*tmpl);
    EXPECT_FALSE(off->activeSelf());
    EXPECT_FALSE(off->activeInHierarchy());
    EXPECT_FALSE(tmpl->activeInHierarchy()) << "templates are never on";
}

TEST_F(InstantiateTest, TemplatesGetNoCallbacks) {
    auto t = GameObject::createDetached("T");
    auto* r = t->addComponent<Recorder>(&trace);
    // These toggles would cause enable and disable callbacks on an object in a scene. On a
    // template they only change the flags.
    r->setEnabled(false);
    r->setEnabled(true);
    t->setActive(false);
    t->setActive(true);
    frames(2);
    EXPECT_TRUE(trace.empty());
    // The template's component was never registered for updates, so running frames cannot reach
    // it.
    EXPECT_EQ(app.updates().size(), 0u);
    // Deletes the template directly through its owner, without going through destroy.
    t.reset();
    EXPECT_TRUE(trace.empty()) << "nor when the template is thrown away";
}

TEST_F(InstantiateTest, CopyingOneComponentReturnsItsCopy) {
    auto* gunLinker = tmpl->transform().find("Gun")->gameObject()->getComponent<Linker>();
    // Passing a component copies its whole object and returns the matching component on the copy.
    // Gun's parent is not part of what is copied, so the new Gun is a root.
    Linker* copied = GameObject::instantiate(*gunLinker);
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, gunLinker);
    EXPECT_EQ(copied->value, 2);
    EXPECT_EQ(copied->gameObject()->name(), "Gun");
    EXPECT_EQ(copied->transform().parent(), nullptr) << "the component's own object is copied";
}

TEST_F(InstantiateTest, WhereTheCopyGoes) {
    // A rotation that is easy to recognise, so the checks show whether the template's angles were
    // kept or replaced.
    tmpl->transform().setLocalEulerAngles({0, 0, 90});
    GameObject* holder = GameObject::create("Holder");
    holder->transform().setLocalPosition({10, 0, 0});

    GameObject* atRoot = GameObject::instantiate(*tmpl);
    EXPECT_EQ(atRoot->transform().parent(), nullptr);
    EXPECT_EQ(atRoot->scene(), app.scenes().activeScene());
    // With no parent, local and world space are the same, so the template's local position appears
    // unchanged as the world position.
    expectNear(atRoot->transform().position(), {1, 2, 3});
    expectNear(atRoot->transform().eulerAngles(), {0, 0, 90});

    GameObject* under = GameObject::instantiate(*tmpl, &holder->transform());
    EXPECT_EQ(under->transform().parent(), &holder->transform());
    // With only a parent given, the local position is kept. The holder at x = 10 moves the copy to
    // 10 + 1 = 11 in world space.
    expectNear(under->transform().localPosition(), {1, 2, 3});
    expectNear(under->transform().position(), {11, 2, 3});

    // A position and rotation given explicitly are in world space even with a parent. The copy
    // ends up at x = 4, which is -6 relative to the holder, and the template's own 90 degrees are
    // replaced by 30.
    GameObject* placed = GameObject::instantiate(*tmpl, {4, 5, 6}, Quaternion::euler(0, 0, 30),
                                                 &holder->transform());
    expectNear(placed->transform().position(), {4, 5, 6});
    expectNear(placed->transform().eulerAngles(), {0, 0, 30});
}

TEST_F(InstantiateTest, ADestroyedParentSendsTheCopyToTheSceneRoot) {
    GameObject* holder = GameObject::create("Holder");
    Transform* t = &holder->transform();
    GameObject::destroy(holder);  // detached now, freed at end of frame
    // The pointer may still be passed because the holder's memory lasts until the frame ends.
    // Running a frame before this line would leave it dangling.
    GameObject* copy = GameObject::instantiate(*tmpl, t);
    EXPECT_EQ(copy->transform().parent(), nullptr);
    EXPECT_EQ(copy->scene(), app.scenes().activeScene());
    // The copy is still made, and the change of place is reported once in the log.
    EXPECT_EQ(logs.errors("destroyed"), 1);
}

TEST_F(InstantiateTest, OnCreateAlreadySeesTheFinalPlace) {
    auto t = GameObject::createDetached("T");
    // Starts with a value that differs from the expected one, so the test fails if onCreate never
    // runs.
    Vector3 seen{-1, -1, -1};
    // The action is set on the template, which gets no callbacks itself. It is copied with the
    // recorder and runs for the copy.
    t->addComponent<Recorder>(&trace)->on(
        "onCreate", [&seen](Recorder& r) { seen = r.transform().position(); });
    GameObject::instantiate(*t, {7, 8, 9}, Quaternion::identity());
    expectNear(seen, {7, 8, 9});
}

TEST_F(InstantiateTest, AComponentThatCannotBeCopiedIsLeftOutAndHandlesToItReadEmpty) {
    auto* u = tmpl->addComponent<Unclonable>();
    // Replaces the handle to Gun's Linker that was set up by the fixture.
    root->any = u;
    GameObject* copy = GameObject::instantiate(*tmpl);
    EXPECT_EQ(copy->getComponent<Unclonable>(), nullptr);
    EXPECT_EQ(logs.errors("cannot be copied"), 1);
    // The handle must not fall back to the template's component. It reads as empty, and get throws
    // as it does for a destroyed target.
    Ref<Component>& dangling = copy->getComponent<Linker>()->any;
    EXPECT_FALSE(dangling);
    EXPECT_EQ(dangling.tryGet(), nullptr);
    EXPECT_THROW(dangling.get(), MissingReferenceError);
    // The template keeps both its component and a working handle to it.
    EXPECT_EQ(root->any.tryGet(), u);
}

}  // namespace
}  // namespace engine
