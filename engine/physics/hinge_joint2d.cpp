/*
 * Drives a Box2D revolute joint with optional angle limits and a motor. Settings are kept in
 * degrees in the component and converted to radians on the way to Box2D, and back again when angle
 * or speed is read. The setters update a live joint in place, without a rebuild, and create()
 * applies the stored fields to a new one.
 */
#include "engine/physics/hinge_joint2d.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "engine/core/game_object.hpp"
#include "engine/physics/joint_def.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/util/log.hpp"

namespace engine {
namespace {

// The cast is unchecked; it holds because create() makes nothing but revolute joints.
b2RevoluteJoint* revolute(b2Joint* j) {
    return static_cast<b2RevoluteJoint*>(j);
}

}  // namespace

void HingeJoint2D::describe(TypeBuilder<HingeJoint2D>& t) {
    t.field("useLimits", &HingeJoint2D::useLimits_, "keep the angle within the limits")
        .field("lowerAngle", &HingeJoint2D::lowerAngle_, "degrees")
        .field("upperAngle", &HingeJoint2D::upperAngle_, "degrees")
        .field("useMotor", &HingeJoint2D::useMotor_, "drive the hinge")
        .field("motorSpeed", &HingeJoint2D::motorSpeed_, "degrees per second")
        .field("maxMotorTorque", &HingeJoint2D::maxMotorTorque_, "newton metres");
}

// Box2D requires lower <= upper, so a reversed pair is swapped with a warning: {30, -10} is stored
// as -10 to 30.
void HingeJoint2D::setLimits(JointAngleLimits2D limits) {
    if (limits.min > limits.max) {
        Log::warning(fmt::format("HingeJoint2D on '{}': lower limit {} above upper {}; swapped",
                                 gameObject() ? gameObject()->name() : std::string("?"), limits.min,
                                 limits.max));
        std::swap(limits.min, limits.max);
    }
    lowerAngle_ = limits.min;
    upperAngle_ = limits.max;
    if (joint())
        revolute(joint())->SetLimits(lowerAngle_ * kDegToRad, upperAngle_ * kDegToRad);
}

// Switching limits off keeps the stored angles, so switching them on again restores the same
// range.
void HingeJoint2D::setUseLimits(bool on) {
    useLimits_ = on;
    if (joint())
        revolute(joint())->EnableLimit(on);
}

void HingeJoint2D::setMotor(JointMotor2D motor) {
    motorSpeed_ = motor.motorSpeed;
    // The torque is a magnitude, so negatives become 0; direction comes from the sign of
    // motorSpeed.
    maxMotorTorque_ = std::max(0.0f, motor.maxMotorTorque);
    if (joint()) {
        revolute(joint())->SetMotorSpeed(motorSpeed_ * kDegToRad);
        revolute(joint())->SetMaxMotorTorque(maxMotorTorque_);
    }
}

void HingeJoint2D::setUseMotor(bool on) {
    useMotor_ = on;
    if (joint())
        revolute(joint())->EnableMotor(on);
}

float HingeJoint2D::jointAngle() const {
    return joint() ? revolute(joint())->GetJointAngle() * kRadToDeg : 0.0f;
}

float HingeJoint2D::jointSpeed() const {
    return joint() ? revolute(joint())->GetJointSpeed() * kRadToDeg : 0.0f;
}

b2Joint* HingeJoint2D::create(PhysicsWorld& world, const Frame& f) {
    b2RevoluteJointDef d;
    connectBodies(d, f, enableCollision());
    // The described fields can be filled without going through setLimits, so the order is settled
    // again here, in locals that leave the fields as they were.
    float lo = std::min(lowerAngle_, upperAngle_), hi = std::max(lowerAngle_, upperAngle_);
    d.enableLimit = useLimits_;
    d.lowerAngle = lo * kDegToRad;
    d.upperAngle = hi * kDegToRad;
    d.enableMotor = useMotor_;
    d.motorSpeed = motorSpeed_ * kDegToRad;
    d.maxMotorTorque = std::max(0.0f, maxMotorTorque_);
    return world.world().CreateJoint(&d);
}

}  // namespace engine
