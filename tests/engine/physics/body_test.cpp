// Rigid bodies: forces, impulses, body types, transforms in and out, riders and interpolation.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/quaternion.hpp"
#include "tests/engine/physics/physics_fixture.hpp"

namespace engine {
namespace {

using test::ContactRecorder;

// The tests set up one or two bodies, advance whole fixed steps with steps() and compare the
// result with hand-worked numbers. A fixed step is 0.02 s here, so 50 steps make one second.
class BodyTest : public test::PhysicsFixture {
public:
    // Gravity of 10 keeps the expected values round: half of 10 times one second squared is a drop
    // of 5. The setting is global, and gtest builds a new fixture for each test, so each one
    // starts from it.
    BodyTest() { Physics2D::setGravity({0, -10}); }
    // Makes a body whose motion comes only from what the test applies: gravity and angular drag
    // are off. It is placed at (0, 10) whatever the name, so two of these in one test overlap
    // unless one is moved.
    Rigidbody2D* floating(const std::string& name, float mass) {
        GameObject* o = dynamicBox(name, {0, 10}, {1, 1});
        auto* rb = o->getComponent<Rigidbody2D>();
        rb->setGravityScale(0.0f);
        rb->setMass(mass);
        rb->setAngularDrag(0.0f);
        return rb;
    }
};

TEST_F(BodyTest, ImpulsesAndForcesChangeVelocityByTheirRules) {
    struct Case {
        const char* what;
        float mass;
        Vector2 push;
        ForceMode2D mode;
        int stepsAfter;
        Vector2 velocity;
    };
    const float dt = Time::fixedDeltaTime();
    // An impulse of 4 on mass 2 gives 2 straight away. A force of 100 on mass 4 gives 100 * 0.02 /
    // 4 = 0.5 over one step, and still 0.5 after five; a force that was kept would have reached
    // 2.5.
    const Case cases[] = {
        {"impulse: v / mass at once", 2, {0, 4}, ForceMode2D::Impulse, 0, {0, 2}},
        {"impulse then steps keeps it", 2, {6, 0}, ForceMode2D::Impulse, 3, {3, 0}},
        {"force acts over one step",
         4,
         {-100, 100},
         ForceMode2D::Force,
         1,
         {-100 * dt / 4, 100 * dt / 4}},
        {"force is not repeated",
         4,
         {-100, 100},
         ForceMode2D::Force,
         5,
         {-100 * dt / 4, 100 * dt / 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Rigidbody2D* rb = floating(c.what, c.mass);
        EXPECT_NEAR(rb->mass(), c.mass, 1e-4f);
        rb->addForce(c.push, c.mode);
        // Zero steps is a real case: the impulse has to show in velocity() before the world has
        // advanced at all.
        steps(c.stepsAfter);
        EXPECT_NEAR(rb->velocity().x, c.velocity.x, 1e-3f);
        EXPECT_NEAR(rb->velocity().y, c.velocity.y, 1e-3f);
        // The next case creates its body at the same spot, so this one has to be gone or the two
        // would push each other apart.
        GameObject::destroy(rb->gameObject());
    }
}

TEST_F(BodyTest, GravityScaleAndBodyTypeDecideTheFall) {
    struct Case {
        const char* what;
        RigidbodyType2D type;
        float gravityScale;
        float expectedDrop;  // after one second
    };
    const Case cases[] = {
        {"dynamic", RigidbodyType2D::Dynamic, 1, 5.0f},
        {"double gravity", RigidbodyType2D::Dynamic, 2, 10.0f},
        {"no gravity", RigidbodyType2D::Dynamic, 0, 0.0f},
        {"kinematic ignores gravity", RigidbodyType2D::Kinematic, 1, 0.0f},
        {"static stays", RigidbodyType2D::Static, 1, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* o = dynamicBox(c.what, {0, 100}, {1, 1});
        auto* rb = o->getComponent<Rigidbody2D>();
        // The box is made dynamic and changed before the first step, so the type under test
        // governs the whole fall.
        rb->setBodyType(c.type);
        rb->setGravityScale(c.gravityScale);
        steps(50);
        // Semi-implicit steps fall a little further than the continuous formula.
        EXPECT_NEAR(100.0f - at(o).y, c.expectedDrop, c.expectedDrop * 0.03f + 1e-4f);
        GameObject::destroy(o);
    }
}

TEST_F(BodyTest, SwitchingBodyTypesAtRunTime) {
    staticBox("ground", {0, -0.5f}, {20, 1});
    // The ground's top is at y = 0, so the block rests with its centre at 0.5 and starts 0.05
    // above that.
    GameObject* block = dynamicBox("block", {0, 0.55f}, {1, 1});
    auto* log = block->addComponent<ContactRecorder>();
    auto* rb = block->getComponent<Rigidbody2D>();
    steps(20);
    ASSERT_EQ(log->count("enter:ground"), 1);
    for (int i = 0; i < 10; ++i) {
        // Even turns make the block static and odd ones dynamic, so the loop ends on dynamic. With
        // the first landing that gives six enters and five exits, which is the difference of one
        // checked below.
        rb->setBodyType(i % 2 ? RigidbodyType2D::Dynamic : RigidbodyType2D::Static);
        // Contacts are brought up to date by stepping, so each type needs a step of its own to be
        // counted.
        steps(1);
    }
    // Static against static makes no contact, so each static spell ends the pair once and
    // each dynamic one starts it once.
    EXPECT_EQ(log->count("exit:ground"), log->count("enter:ground") - 1);
    EXPECT_NEAR(at(block).y, 0.5f, 0.02f);
    rb->setBodyType(RigidbodyType2D::Dynamic);
    // Starting from rest makes the fall predictable: 4.5 units at gravity 10 take about 0.95 s, or
    // 48 steps, and 60 leave time to settle.
    rb->setVelocity({0, 0});
    rb->setPosition({0, 5});
    steps(60);
    EXPECT_NEAR(at(block).y, 0.5f, 0.05f);
}

TEST_F(BodyTest, ABodyAddedAtRunTimeTakesOverItsCollidersAndFalls) {
    GameObject* trap = staticBox("trap", {0, 5}, {1, 1});
    Collider2D* collider = trap->getComponent<Collider2D>();
    // Without a body the collider is static and reports no owner, which is what lets it hang in
    // the air for the next five steps.
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    steps(5);
    EXPECT_FLOAT_EQ(at(trap).y, 5.0f);
    auto* rb = trap->addComponent<Rigidbody2D>();
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_FLOAT_EQ(rb->gravityScale(), 1.0f);
    EXPECT_EQ(collider->attachedRigidbody(), rb);
    steps(1);
    // One step of gravity moves it by only 10 * 0.02 * 0.02 = 0.004, so the test asks for less
    // than 5 and no exact value.
    EXPECT_LT(at(trap).y, 5.0f);
    // Removing the body leaves a static collider behind where the object is.
    Component::destroy(rb);
    // Read after the body is removed, so the check compares against where the fall stopped and not
    // against the starting height.
    float y = at(trap).y;
    steps(5);
    EXPECT_FLOAT_EQ(at(trap).y, y);
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    EXPECT_TRUE(collider->isLive());
}

TEST_F(BodyTest, FrozenRotationIgnoresTorque) {
    Rigidbody2D* free = floating("free", 1);
    Rigidbody2D* frozen = floating("frozen", 1);
    // Both bodies were created at (0, 10). Moving this one aside keeps contact between them from
    // adding a spin or a push of its own.
    frozen->gameObject()->transform().setPosition({5, 10, 0});
    frozen->setFreezeRotation(true);
    free->addTorque(5.0f, ForceMode2D::Impulse);
    frozen->addTorque(5.0f, ForceMode2D::Impulse);
    steps(10);
    EXPECT_GT(std::fabs(free->rotation()), 1.0f);
    EXPECT_FLOAT_EQ(frozen->rotation(), 0.0f);
    // rotation() can be negative or exceed a full turn, while the Euler angle is compared within 0
    // to 360. Adding 360 before the remainder maps -30 to 330 and 400 to 40.
    EXPECT_NEAR(free->gameObject()->transform().eulerAngles().z,
                std::fmod(free->rotation() + 360.0f, 360.0f), 0.01f);
}

TEST_F(BodyTest, TeleportsMoveTheBodyAndStepsWriteItBack) {
    Rigidbody2D* rb = floating("mover", 1);
    rb->setVelocity({1, 0});
    Transform& t = rb->gameObject()->transform();
    t.setPosition({20, -3, 2});
    steps(1);
    // Velocity is kept across the teleport; z is the transform's own.
    EXPECT_NEAR(rb->position().x, 20.02f, 1e-4f);
    EXPECT_NEAR(t.position().x, 20.02f, 1e-4f);
    EXPECT_FLOAT_EQ(t.position().z, 2.0f);
    t.setRotation(Quaternion::euler(0, 0, 30));
    // A rotation set on the transform reaches the body with the next step, which must then write
    // back the same angle and not the old one.
    steps(1);
    EXPECT_NEAR(rb->rotation(), 30.0f, 1e-3f);
    EXPECT_NEAR(t.eulerAngles().z, 30.0f, 1e-3f);
}

TEST_F(BodyTest, ARiderMadeAChildOfAMovingPlatformIsCarried) {
    GameObject* platform = kinematicBox("platform", {0, 0}, {4, 0.5f});
    // The platform's top is at 0.25 and the rider is 0.5 high, so it rests at about 0.5 and first
    // drops 0.26. The 20 steps let it land before it is parented.
    GameObject* rider = dynamicBox("rider", {0, 0.76f}, {0.5f, 0.5f});
    rider->getComponent<Rigidbody2D>()->setFreezeRotation(true);
    steps(20);
    // Measured after landing instead of calculated, so a small sink or gap in the resting contact
    // does not count as an error later.
    float restY = at(rider).y - at(platform).y;
    rider->transform().setParent(&platform->transform(), true);
    // A tween moves the platform's transform each frame, up and to the right.
    for (int i = 0; i < 50; ++i) {
        Vector3 p = platform->transform().position();
        // Fifty moves of 0.04 and 0.02 bring the platform to (2, 1), and the rider must have
        // gained the same amount.
        platform->transform().setPosition({p.x + 0.04f, p.y + 0.02f, 0});
        steps(1);
    }
    EXPECT_NEAR(at(platform).x, 2.0f, 1e-3f);
    EXPECT_NEAR(at(platform).y, 1.0f, 1e-3f);
    EXPECT_NEAR(at(rider).x, 2.0f, 0.05f);
    EXPECT_NEAR(at(rider).y - at(platform).y, restY, 0.05f);
    // Its own velocity adds to the carry.
    rider->getComponent<Rigidbody2D>()->setVelocity({1, 0});
    steps(10);
    // Ten steps at speed 1 would add 0.2 without any loss. Asking for more than 0.1 leaves room
    // for the contact to slow the rider.
    EXPECT_GT(at(rider).x, 2.1f);
}

TEST_F(BodyTest, KinematicBodiesFollowTheirTransformByVelocity) {
    GameObject* platform = kinematicBox("platform", {0, 0}, {4, 0.5f});
    auto* rb = platform->getComponent<Rigidbody2D>();
    platform->transform().setPosition({0.1f, 0, 0});
    steps(1);
    // Covering 0.1 in a step of 0.02 s takes a velocity of 5. The move is turned into a velocity
    // and not a jump, so that it can act on what it touches.
    EXPECT_NEAR(rb->velocity().x, 0.1f / Time::fixedDeltaTime(), 1e-2f);
    EXPECT_NEAR(at(platform).x, 0.1f, 1e-4f);
    steps(1);
    // No more moves: it stops.
    EXPECT_FLOAT_EQ(rb->velocity().x, 0.0f);
    EXPECT_NEAR(at(platform).x, 0.1f, 1e-4f);
    rb->movePosition({1, 0});
    // movePosition sets a target, and a single step has to cover the whole 0.9 that is left.
    steps(1);
    EXPECT_NEAR(at(platform).x, 1.0f, 1e-4f);
}

TEST_F(BodyTest, InterpolatedPosesBlendTheLastTwoSteps) {
    Rigidbody2D* rb = floating("drawn", 1);
    rb->setInterpolation(RigidbodyInterpolation2D::Interpolate);
    rb->setVelocity({10, 0});
    steps(2);
    float x = rb->position().x;
    // Half a step into the next one.
    frame(Time::kFixedDeltaTime * 0.5);
    Vector2 drawn = rb->interpolatedPosition();
    EXPECT_NEAR(drawn.x, x - 0.1f, 1e-3f);
    frame(Time::kFixedDeltaTime * 0.5);
    // A step was just taken: drawing starts again from the pose before it.
    EXPECT_NEAR(rb->interpolatedPosition().x, rb->position().x - 0.2f, 1e-3f);
    rb->setInterpolation(RigidbodyInterpolation2D::None);
    // With interpolation off, the drawn position is the transform's own and no longer lags behind.
    EXPECT_FLOAT_EQ(rb->interpolatedPosition().x, at(rb->gameObject()).x);
}

TEST_F(BodyTest, InterpolatedRotationsBlendAndYieldToOutsideTurns) {
    Rigidbody2D* rb = floating("spinner", 1);
    rb->setInterpolation(RigidbodyInterpolation2D::Interpolate);
    rb->setAngularVelocity(90.0f);
    steps(2);
    // Degrees turned in one step: 90 * 0.02 = 1.8, so halfway between two steps the drawn angle is
    // 0.9 behind.
    const float step = 90.0f * static_cast<float>(Time::kFixedDeltaTime);
    frame(Time::kFixedDeltaTime * 0.5);
    EXPECT_NEAR(rb->interpolatedRotation(), rb->rotation() - step * 0.5f, 1e-3f);
    // A turn made from outside since the step is drawn as it is.
    rb->gameObject()->transform().setRotation(Quaternion::euler(0, 0, -40));
    EXPECT_NEAR(rb->interpolatedRotation(), -40.0f, 1e-3f);
}

TEST_F(BodyTest, AChildColliderFollowsItsObjectAcrossTheBody) {
    Rigidbody2D* rb = floating("carrier", 1);
    GameObject* part = GameObject::create("part");
    part->transform().setParent(&rb->gameObject()->transform(), false);
    part->transform().setLocalPosition({2, 0, 0});
    // The part has no body of its own, so its collider belongs to the parent's body, at the offset
    // given by the child's transform.
    auto* c = part->addComponent<BoxCollider2D>();
    steps(1);
    EXPECT_EQ(c->attachedRigidbody(), rb);
    EXPECT_NEAR(c->bounds().center.x, rb->position().x + 2.0f, 1e-3f);
    // Only the child is moved. The next step has to shift the shape within the body, although the
    // body's own transform was left alone.
    part->transform().setLocalPosition({3, 0, 0});
    steps(1);
    EXPECT_NEAR(c->bounds().center.x, rb->position().x + 3.0f, 1e-3f);
}

TEST_F(BodyTest, ASimulatedOffBodyIsNeitherMovedNorFound) {
    Rigidbody2D* rb = floating("ghost", 1);
    // Gravity is turned back on so that the body staying at 10 can only come from not being
    // simulated.
    rb->setGravityScale(1.0f);
    rb->setSimulated(false);
    steps(10);
    EXPECT_FLOAT_EQ(rb->position().y, 10.0f);
    EXPECT_FALSE(Physics2D::overlapPoint({0, 10}).size());
    rb->setSimulated(true);
    // No step lies between switching it on and asking, so queries must see the body at once.
    EXPECT_EQ(Physics2D::overlapPoint({0, 10}).size(), 1u);
    steps(10);
    EXPECT_LT(rb->position().y, 10.0f);
}

TEST_F(BodyTest, CopiesOfATemplateGetTheirOwnBodies) {
    auto prefab = GameObject::createDetached("arrow");
    prefab->addComponent<BoxCollider2D>()->setSize({1, 0.2f});
    auto* rb = prefab->addComponent<Rigidbody2D>();
    rb->setGravityScale(0.0f);
    // Velocity is set while the object is only a template and must be carried into each copy: 5 *
    // 0.2 s moves them to x = 1.
    rb->setVelocity({5, 0});
    rb->setFreezeRotation(true);
    // A template takes part in nothing.
    EXPECT_TRUE(Physics2D::overlapPoint({0, 0}).empty());
    GameObject* a = GameObject::instantiate(*prefab, Vector3{0, 0, 0}, Quaternion::identity());
    GameObject* b = GameObject::instantiate(*prefab, Vector3{0, 3, 0}, Quaternion::identity());
    steps(10);
    for (GameObject* copy : {a, b}) {
        auto* body = copy->getComponent<Rigidbody2D>();
        EXPECT_NEAR(body->velocity().x, 5.0f, 1e-4f);
        EXPECT_TRUE(body->freezeRotation());
        EXPECT_NEAR(at(copy).x, 1.0f, 1e-3f);
        // Each copy's collider has to point at the body beside it, not at the template's or the
        // other copy's.
        EXPECT_EQ(copy->getComponent<Collider2D>()->attachedRigidbody(), body);
    }
    EXPECT_EQ(Physics2D::overlapPoint({1, 3}).size(), 1u);
}

}  // namespace
}  // namespace engine
