// Contact callbacks: enter, stay and exit for solid and trigger pairs, and what ends them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/capsule_collider2d.hpp"
#include "tests/engine/physics/physics_fixture.hpp"

namespace engine {
namespace {

using test::ContactRecorder;

// These tests drop bodies onto a wide static ground, or through triggers, run whole physics steps
// and then count the strings that recorders logged on either side. The constructor builds the
// ground, with its top at y = 0, so groundLog is already listening before a test adds its first
// body. Control runs one way: a test places objects, steps() advances the world, the callbacks
// append to the logs, and only then do the checks read them. Since logs are never cleared between
// steps, later checks compare totals, and a test that reuses the ground tells its bodies apart by
// name.
class ContactTest : public test::PhysicsFixture {
public:
    ContactTest() {
        ground = staticBox("ground", {0, -0.5f}, {20, 1});
        groundLog = ground->addComponent<ContactRecorder>();
    }
    // A dynamic box resting on the ground after a short fall.
    GameObject* restingBox(const std::string& name = "box") {
        // The half height is 0.5, so the box starts with its bottom at 0.6 - 0.5 = 0.1 above the
        // ground. The first enter therefore comes from a real landing, not from an overlap at
        // creation.
        GameObject* b = dynamicBox(name, {0, 0.6f}, {1, 1});
        // Each call points boxLog at the newest box, so counts taken through it never mix two
        // boxes.
        boxLog = b->addComponent<ContactRecorder>();
        steps(30);
        return b;
    }

    GameObject* ground = nullptr;
    ContactRecorder* groundLog = nullptr;
    ContactRecorder* boxLog = nullptr;
};

TEST_F(ContactTest, ASolidPairEntersOnceThenStaysEveryStepOnBothSides) {
    restingBox();
    EXPECT_EQ(boxLog->count("enter:ground"), 1);
    EXPECT_EQ(groundLog->count("enter:box"), 1);
    // The first entry being the enter shows that no stay was told before it.
    EXPECT_EQ(boxLog->seen.front(), "enter:ground");
    int stays = boxLog->count("stay:ground");
    EXPECT_GT(stays, 20);
    steps(5);
    // An exact difference, not a lower bound: five steps must add five stays, so a skipped or
    // doubled step fails here.
    EXPECT_EQ(boxLog->count("stay:ground"), stays + 5);
    EXPECT_EQ(groundLog->count("stay:box"), stays + 5);

    // The record is told from each side: the normal points at the receiver.
    const Collision2D& fromBox = boxLog->last;
    // The contact at index 0 is read next, so an empty record has to stop the test here.
    ASSERT_GT(fromBox.pointCount, 0);
    EXPECT_NEAR(fromBox.contact(0).normal.y, 1.0f, 1e-3f);
    EXPECT_EQ(fromBox.gameObject, ground);
    // The ground has a collider but no body, so the box sees a null body on the other side. Seen
    // from the ground, the other body is the box's own.
    EXPECT_EQ(fromBox.otherRigidbody, nullptr);
    EXPECT_NE(fromBox.rigidbody, nullptr);
    EXPECT_NEAR(groundLog->last.contact(0).normal.y, -1.0f, 1e-3f);
    EXPECT_EQ(groundLog->last.otherRigidbody, fromBox.rigidbody);
    EXPECT_EQ(boxLog->count("exit:ground"), 0);
}

TEST_F(ContactTest, StayGoesOnWhileTheBodySleeps) {
    GameObject* b = restingBox();
    steps(150);
    // Without this check the test could pass with a body that never slept, and would prove nothing
    // about sleep.
    ASSERT_TRUE(b->getComponent<Rigidbody2D>()->isSleeping());
    int stays = boxLog->count("stay:ground");
    steps(3);
    EXPECT_EQ(boxLog->count("stay:ground"), stays + 3);
}

// A trigger switched on (or added) around a body that sleeps still reports it: a flame or a
// blade turned on over a figure standing still must touch it.
TEST_F(ContactTest, ATriggerSwitchedOnAroundASleepingBodyEnters) {
    GameObject* b = restingBox();
    steps(150);
    ASSERT_TRUE(b->getComponent<Rigidbody2D>()->isSleeping());
    // The zone covers y from -0.4 to 1.6 and x from -1 to 1, which encloses the resting box. It is
    // made solid and turned into a trigger before the next step, so no step sees it as a solid
    // overlapping the box.
    GameObject* zone = staticBox("zone", {0, 0.6f}, {2, 2});
    auto* trigger = zone->getComponent<BoxCollider2D>();
    trigger->setTrigger(true);
    auto* zoneLog = zone->addComponent<ContactRecorder>();
    steps(2);
    EXPECT_EQ(zoneLog->count("trigger-enter:box"), 1);
    trigger->setEnabled(false);
    // Gives the body time to settle again if the switch woke it, so the second enter is also
    // tested against a sleeper.
    steps(150);
    ASSERT_TRUE(b->getComponent<Rigidbody2D>()->isSleeping());
    trigger->setEnabled(true);
    steps(2);
    // The count is a running total: one enter for each time the trigger came on.
    EXPECT_EQ(zoneLog->count("trigger-enter:box"), 2);
}

TEST_F(ContactTest, EnterCarriesTheImpactVelocity) {
    GameObject* b = dynamicBox("box", {0, 3}, {1, 1});
    boxLog = b->addComponent<ContactRecorder>();
    Collision2D atEnter;
    // The record is copied at the enter because each later stay overwrites `last`. The recorder
    // stores `last` before it calls onEvent, so the copy is the enter's own record.
    boxLog->onEvent = [&](const std::string& kind, Collider2D&) {
        if (kind == "enter")
            atEnter = boxLog->last;
    };
    steps(60);
    ASSERT_EQ(boxLog->count("enter:ground"), 1);
    // About sqrt(2 g h) for the 2.5 m fall, downwards relative to the ground.
    EXPECT_LT(atEnter.relativeVelocity.y, -5.0f);
}

TEST_F(ContactTest, WaysOfEndingAContactDeliverOneExit) {
    struct Case {
        const char* what;
        // A plain function pointer can't capture the test, so the fixture is passed in for the
        // cases that must step the world themselves.
        void (*end)(GameObject* box, test::PhysicsFixture& f);
    };
    const Case cases[] = {
        {"collider disabled",
         [](GameObject* b, test::PhysicsFixture&) {
             b->getComponent<Collider2D>()->setEnabled(false);
         }},
        {"object switched off", [](GameObject* b, test::PhysicsFixture&) { b->setActive(false); }},
        {"object destroyed", [](GameObject* b, test::PhysicsFixture&) { GameObject::destroy(b); }},
        {"body simulated off",
         [](GameObject* b, test::PhysicsFixture&) {
             b->getComponent<Rigidbody2D>()->setSimulated(false);
         }},
        {"teleported away",
         [](GameObject* b, test::PhysicsFixture& f) {
             // A new position or layer shows up in the contacts at the next step, hence the step
             // here and in the layer case. From a height of 50 the box can't land again during the
             // few steps that follow.
             b->transform().setPosition({0, 50, 0});
             f.steps(1);
         }},
        {"layer that collides with nothing",
         [](GameObject* b, test::PhysicsFixture& f) {
             Layers::setNoCollisionLayer(12);
             b->setLayer(12);
             f.steps(1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The ground's log lives through the whole loop, so the case's text becomes the box's name
        // and gives each case its own keys, such as "exit:object destroyed".
        GameObject* b = restingBox(c.what);
        // One case destroys the box, after which `b` must not be used. The handle tells the
        // cleanup below whether there is still an object to destroy.
        Ref<GameObject> handle(b);
        std::string exit = std::string("exit:") + c.what;
        ASSERT_EQ(groundLog->count(std::string("enter:") + c.what), 1);
        c.end(b, *this);
        // Inside the call itself, or at the step that follows a move.
        EXPECT_EQ(groundLog->count(exit), 1);
        // The check before these steps catches a missing or late exit, the one after them a
        // repeated exit.
        steps(3);
        EXPECT_EQ(groundLog->count(exit), 1);
        if (GameObject* left = handle.tryGet())
            GameObject::destroy(left);
        // The layer case changes settings shared by all objects, so they are put back before the
        // next box is dropped.
        Layers::resetToDefaults();
    }
}

TEST_F(ContactTest, TriggersReportEnterAndExitAndNeverPush) {
    GameObject* zone = staticBox("zone", {0, 5}, {4, 1});
    zone->getComponent<Collider2D>()->setTrigger(true);
    auto* zoneLog = zone->addComponent<ContactRecorder>();
    // The faller's bottom is at 6.75 and the zone spans y from 4.5 to 5.5, so it starts clear of
    // the zone and has to cross it completely to reach the ground.
    GameObject* b = dynamicBox("faller", {0, 7}, {0.5f, 0.5f});
    auto* fallerLog = b->addComponent<ContactRecorder>();
    steps(80);
    EXPECT_EQ(zoneLog->count("trigger-enter:faller"), 1);
    EXPECT_EQ(zoneLog->count("trigger-exit:faller"), 1);
    EXPECT_EQ(fallerLog->count("trigger-enter:zone"), 1);
    EXPECT_EQ(fallerLog->count("trigger-exit:zone"), 1);
    EXPECT_EQ(zoneLog->count("enter:faller"), 0);
    // It fell through the trigger onto the ground.
    EXPECT_EQ(fallerLog->count("enter:ground"), 1);
    // Resting on the ground puts its centre near 0.25. Had the zone held it up, the centre would
    // be near 5.5 + 0.25 = 5.75.
    EXPECT_LT(at(b).y, 1.0f);
}

TEST_F(ContactTest, ManyShapesOfOneColliderMakeOnePair) {
    GameObject* c = GameObject::create("capsule");
    c->transform().setPosition({0, 1.2f, 0});
    c->addComponent<CapsuleCollider2D>()->setSize({1, 2});
    // Keeps the capsule upright: half its height is 1, so its bottom starts at 0.2 and it lands on
    // its lower end.
    c->addComponent<Rigidbody2D>()->setFreezeRotation(true);
    auto* log = c->addComponent<ContactRecorder>();
    steps(40);
    EXPECT_EQ(log->count("enter:ground"), 1);
    EXPECT_EQ(groundLog->count("enter:capsule"), 1);
    EXPECT_EQ(log->count("exit:ground"), 0);
}

TEST_F(ContactTest, TheBodysObjectHearsItsChildColliders) {
    GameObject* parent = GameObject::create("parent");
    parent->transform().setPosition({0, 1.5f, 0});
    parent->addComponent<Rigidbody2D>()->setFreezeRotation(true);
    auto* parentLog = parent->addComponent<ContactRecorder>();
    GameObject* foot = GameObject::create("foot");
    foot->transform().setParent(&parent->transform(), false);
    // The offset puts the foot's centre at 1.5 - 0.5 = 1.0 and its bottom at 0.75. The parent has
    // no collider of its own, so any contact it hears must come through the foot.
    foot->transform().setLocalPosition({0, -0.5f, 0});
    foot->addComponent<BoxCollider2D>()->setSize({1, 0.5f});
    auto* footLog = foot->addComponent<ContactRecorder>();
    steps(40);
    EXPECT_EQ(footLog->count("enter:ground"), 1);
    EXPECT_EQ(parentLog->count("enter:ground"), 1);
    // The ground is told of the collider's own object.
    EXPECT_EQ(groundLog->count("enter:foot"), 1);
    EXPECT_EQ(foot->getComponent<Collider2D>()->attachedRigidbody(),
              parent->getComponent<Rigidbody2D>());
}

TEST_F(ContactTest, ChangesMadeInsideCallbacksAreSafe) {
    // Body before collider: the body leaves first and its collider must still end its pairs.
    GameObject* b = GameObject::create("doomed");
    b->transform().setPosition({0, 2, 0});
    b->addComponent<Rigidbody2D>();
    b->addComponent<BoxCollider2D>();
    // It starts well above the doomed box, so it is still in the air when that one lands and the
    // callback disables its collider.
    GameObject* other = dynamicBox("bystander", {3, 4}, {1, 1});
    groundLog->onEvent = [&](const std::string& kind, Collider2D& who) {
        if (kind != "enter")
            return;
        // Only the doomed box sets off the changes. Without this test the spawned box's own
        // landing would spawn another one.
        if (who.gameObject() == b) {
            GameObject::destroy(b);
            // Structural changes while contacts are being delivered.
            other->getComponent<Collider2D>()->setEnabled(false);
            GameObject* spawned = dynamicBox("spawned", {-3, 1}, {1, 1});
            spawned->addComponent<ContactRecorder>();
        }
    };
    steps(60);
    EXPECT_EQ(groundLog->count("enter:doomed"), 1);
    EXPECT_EQ(groundLog->count("exit:doomed"), 1);
    EXPECT_EQ(groundLog->count("enter:spawned"), 1);
    EXPECT_EQ(groundLog->count("enter:bystander"), 0);
    // Its collider went away before it landed: it fell through.
    EXPECT_LT(at(other).y, -1.0f);
}

TEST_F(ContactTest, NoStepsAndNoContactsAtTimeScaleZero) {
    GameObject* b = dynamicBox("box", {0, 0.6f}, {1, 1});
    auto* log = b->addComponent<ContactRecorder>();
    Time::setTimeScale(0.0f);
    // Frames still run here, but at scale zero they give physics no time to step, so the box keeps
    // its exact starting height.
    steps(20);
    EXPECT_TRUE(log->seen.empty());
    EXPECT_FLOAT_EQ(at(b).y, 0.6f);
    Time::setTimeScale(1.0f);
    steps(20);
    EXPECT_EQ(log->count("enter:ground"), 1);
}

TEST_F(ContactTest, TheCollisionMatrixFiltersSolidAndTriggerPairs) {
    constexpr int kPlayer = 8, kPickups = 15;
    Physics2D::setLayerCollision(kPlayer, kPickups, false);
    // Set as (8, 15) and asked as (15, 8): the matrix has to answer the same in both orders.
    EXPECT_FALSE(Physics2D::layersCollide(kPickups, kPlayer));
    EXPECT_TRUE(Physics2D::layersCollide(kPlayer, 0));
    GameObject* coin = staticBox("coin", {0, 3}, {1, 1}, kPickups);
    coin->getComponent<Collider2D>()->setTrigger(true);
    auto* coinLog = coin->addComponent<ContactRecorder>();
    // It falls through the coin's space, y from 2.5 to 3.5, on its way down. The ground is on
    // layer 0, which still meets the player, so the landing shows that only the one pair is
    // filtered.
    GameObject* player = dynamicBox("player", {0, 5}, {0.5f, 0.5f}, kPlayer);
    steps(60);
    EXPECT_TRUE(coinLog->seen.empty());
    EXPECT_EQ(groundLog->count("enter:player"), 1);

    // Moving it to a layer that meets the coin makes the pair at the next contact.
    player->setLayer(0);
    // By now the player rests near y = 0.25, below the coin, so it is moved to the coin's centre
    // to overlap it.
    player->transform().setPosition({0, 3, 0});
    steps(2);
    EXPECT_EQ(coinLog->count("trigger-enter:player"), 1);
    // The matrix is set through static calls, so it is put back for whatever runs next.
    Physics2D::resetCollisionMatrix();
}

}  // namespace
}  // namespace engine
