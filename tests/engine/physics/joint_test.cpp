// Hinges with limits and motors, distance joints, fixed joints and area forces.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics/area_effector2d.hpp"
#include "engine/physics/distance_joint2d.hpp"
#include "engine/physics/fixed_joint2d.hpp"
#include "engine/physics/hinge_joint2d.hpp"
#include "tests/engine/physics/physics_fixture.hpp"

namespace engine {
namespace {

// No body is connected by default, so a joint here ties its object to a fixed place in the world
// until a test names a second body.
class JointTest : public test::PhysicsFixture {
public:
    // A plank hinged to the world at its left end, sticking out to the right.
    HingeJoint2D* plank(const std::string& name, Vector2 at = {0, 0}) {
        // The plank is 2 long, so a centre one unit to the right puts its left end exactly on the
        // given point.
        GameObject* o = dynamicBox(name, at + Vector2{1, 0}, {2, 0.2f});
        auto* hinge = o->addComponent<HingeJoint2D>();
        // The anchor is in the plank's own space: -1 along its length is the left end, which
        // becomes the pivot.
        hinge->setAnchor({-1, 0});
        return hinge;
    }
};

TEST_F(JointTest, HingeLimitsHoldTheSwing) {
    struct Case {
        const char* what;
        bool useLimits;
        JointAngleLimits2D limits;
        float minAngle;
        float maxAngle;
    };
    // Angles count from the level starting pose. A free plank ends straight down at -90, limits of
    // -30 and 30 stop it at -30, and equal limits of zero hold it still.
    const Case cases[] = {
        {"free swing hangs down", false, {0, 0}, -95, -85},
        {"stopped at -30", true, {-30, 30}, -31.5f, -28.5f},
        {"held level", true, {0, 0}, -1.5f, 1.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HingeJoint2D* h = plank(c.what);
        h->setLimits(c.limits);
        h->setUseLimits(c.useLimits);
        auto* rb = h->getComponent<Rigidbody2D>();
        // Strong drag takes the swing out, so after 300 steps the angle is a resting one and not a
        // moment of the swing.
        rb->setAngularDrag(3.0f);
        rb->setDrag(3.0f);
        steps(300);
        ASSERT_TRUE(h->isLive());
        EXPECT_GE(h->jointAngle(), c.minAngle);
        EXPECT_LE(h->jointAngle(), c.maxAngle);
        // The anchor stays where it was made.
        Vector2 end = rb->position() - Vector2{std::cos(rb->rotation() * 0.0174533f),
                                               std::sin(rb->rotation() * 0.0174533f)};
        // The end is the centre minus one unit along the plank, with 0.0174533 turning degrees
        // into radians. Hanging at -90 the centre is (0, -1) and the direction (0, -1), so the end
        // is (0, 0).
        EXPECT_NEAR(end.x, 0.0f, 0.02f);
        EXPECT_NEAR(end.y, 0.0f, 0.02f);
        GameObject::destroy(h->gameObject());
    }
}

TEST_F(JointTest, HingeMotorTurnsAtItsSpeedUpToTheLimit) {
    // With no gravity the plank's weight neither helps nor holds back the motor.
    Physics2D::setGravity({0, 0});
    HingeJoint2D* h = plank("rotor");
    // Read-modify-write: the upper limit changes and the lower one stays; the speed changes
    // and the torque stays.
    h->setLimits({-10, 10});
    // This is a copy, so changing its fields does nothing to the hinge until it is passed to
    // setLimits; the motor below works the same way.
    auto limits = h->limits();
    limits.max = 45;
    h->setLimits(limits);
    h->setUseLimits(true);
    auto motor = h->motor();
    const float torque = motor.maxMotorTorque;
    motor.motorSpeed = 90;
    h->setMotor(motor);
    h->setUseMotor(true);
    EXPECT_FLOAT_EQ(h->limits().min, -10);
    EXPECT_FLOAT_EQ(h->limits().max, 45);
    EXPECT_FLOAT_EQ(h->motor().maxMotorTorque, torque);
    steps(10);
    EXPECT_NEAR(h->jointSpeed(), 90.0f, 1.0f);
    // 90 degrees a second for ten steps of 0.02 s is 18 degrees, still short of the limit. The
    // next 50 steps would lead to 108, so stopping at 45 shows the limit winning over the motor.
    EXPECT_NEAR(h->jointAngle(), 18.0f, 1.5f);
    steps(50);
    EXPECT_NEAR(h->jointAngle(), 45.0f, 1.0f);
    // Reversed: back down to the kept lower limit.
    motor.motorSpeed = -200;
    h->setMotor(motor);
    // From 45 to -10 is 55 degrees, about 14 steps at this speed; the rest of the time it pushes
    // against the lower limit.
    steps(60);
    EXPECT_NEAR(h->jointAngle(), -10.0f, 1.0f);
    // A swapped pair is put right.
    h->setLimits({20, -20});
    // The pair (20, -20) is stored as -20 to 20, with one warning in the log.
    EXPECT_FLOAT_EQ(h->limits().min, -20);
    EXPECT_EQ(logs.count(LogLevel::Warning, "swapped"), 1);
}

TEST_F(JointTest, HingeBetweenTwoBodiesAndItsLifetime) {
    GameObject* post = kinematicBox("post", {0, 0}, {0.2f, 0.2f});
    HingeJoint2D* h = plank("door");
    h->setConnectedBody(post->getComponent<Rigidbody2D>());
    steps(1);
    EXPECT_TRUE(h->isLive());
    // Switching off either end suspends the joint at once, without a step, and switching it on
    // again restores it.
    post->setActive(false);
    EXPECT_FALSE(h->isLive());
    post->setActive(true);
    EXPECT_TRUE(h->isLive());
    h->setEnabled(false);
    EXPECT_FALSE(h->isLive());
    h->setEnabled(true);
    EXPECT_TRUE(h->isLive());
    // A connected body that is gone does not quietly become the world.
    GameObject::destroy(post);
    EXPECT_FALSE(h->isLive());
    // Steps must not bring the joint back with the world in place of the lost body.
    steps(5);
    EXPECT_FALSE(h->isLive());
}

TEST_F(JointTest, DistanceJointsAreRodsOrRopes) {
    struct Case {
        const char* what;
        bool rope;
        Vector2 push;
        float minDistance;
        float maxDistance;
    };
    const Case cases[] = {
        {"rod keeps its length", false, {0, 0.45f}, 1.98f, 2.02f},
        {"rope goes slack when pushed in", true, {0, 0.45f}, 0.0f, 1.6f},
        {"rope holds under load", true, {0, 0}, 1.97f, 2.03f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* weight = dynamicBox(c.what, {0, -2}, {0.3f, 0.3f});
        auto* j = weight->addComponent<DistanceJoint2D>();
        j->setMaxDistanceOnly(c.rope);
        // The length is not given: the joint takes it from the starting pose, 2 below the origin.
        // It is checked before the push so that later distances have a known base.
        steps(2);
        ASSERT_TRUE(j->isLive());
        EXPECT_NEAR(j->distance(), 2.0f, 1e-3f);
        // The push is upwards, towards the anchor. A rod resists it, a rope lets the weight rise,
        // and with zero push only gravity pulls the rope tight.
        weight->getComponent<Rigidbody2D>()->addForce(c.push, ForceMode2D::Impulse);
        steps(8);
        EXPECT_GE(j->currentDistance(), c.minDistance);
        EXPECT_LE(j->currentDistance(), c.maxDistance);
        GameObject::destroy(weight);
    }
}

TEST_F(JointTest, FixedJointHoldsThePose) {
    GameObject* shelf = kinematicBox("shelf", {0, 0}, {1, 0.2f});
    // The prop's left side is at 1.25 and the shelf ends at 0.5, so nothing but the joint carries
    // it. Falling freely for the 100 steps would take it down by nearly 20.
    GameObject* prop = dynamicBox("prop", {1.5f, 0.5f}, {0.5f, 0.5f});
    prop->addComponent<FixedJoint2D>()->setConnectedBody(shelf->getComponent<Rigidbody2D>());
    steps(100);
    EXPECT_NEAR(at(prop).x, 1.5f, 0.03f);
    EXPECT_NEAR(at(prop).y, 0.5f, 0.03f);
    EXPECT_NEAR(prop->getComponent<Rigidbody2D>()->rotation(), 0.0f, 1.5f);
}

TEST_F(JointTest, AnAreaForcePushesBodiesInsideWhileItsColliderIsOn) {
    GameObject* fan = staticBox("fan", {0, 2}, {2, 4});
    // As a trigger the fan's area lets the leaf stay inside; a solid box would push it out.
    fan->getComponent<Collider2D>()->setTrigger(true);
    auto* wind = fan->addComponent<AreaEffector2D>();
    wind->setForceAngle(90);
    wind->setForceMagnitude(30);
    GameObject* leaf = dynamicBox("leaf", {0, 1}, {0.5f, 0.5f});
    auto* rb = leaf->getComponent<Rigidbody2D>();
    // With mass 1 the force of 30 against gravity of 9.81 leaves about 20 upwards, or roughly 8 in
    // speed after 20 steps.
    rb->setMass(1);
    steps(20);
    EXPECT_GT(rb->velocity().y, 2.0f);
    EXPECT_NEAR(wind->worldForce().y, 30.0f, 1e-3f);

    fan->getComponent<Collider2D>()->setEnabled(false);
    float vy = rb->velocity().y;
    steps(10);
    // Ten steps are 0.2 s, and the change in speed must be that of gravity alone, with no leftover
    // push.
    EXPECT_NEAR(rb->velocity().y, vy - 9.81f * 0.2f, 0.05f);

    // Masked out: not pushed.
    fan->getComponent<Collider2D>()->setEnabled(true);
    wind->setColliderMask(1u << 9);
    // Put back inside the area, so that falling can only be due to the mask and not to having
    // drifted out.
    rb->setPosition({0, 1});
    rb->setVelocity({0, 0});
    steps(10);
    EXPECT_LT(rb->velocity().y, 0.0f);
    // The object's rotation turns the push unless the angle is global.
    fan->transform().setRotation(Quaternion::euler(0, 0, 90));
    // The angle of 90 plus the fan's own 90 makes 180, so the push points left. With a global
    // angle the fan's turn is ignored and it points up again.
    EXPECT_NEAR(wind->worldForce().x, -30.0f, 1e-3f);
    wind->setUseGlobalAngle(true);
    EXPECT_NEAR(wind->worldForce().y, 30.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
