#pragma once

#include "engine/physics/joint2d.hpp"

namespace engine {

// Angles in degrees, counter-clockwise positive, of the own body relative to the connected one
// (0 where they stood when the joint was made).
struct JointAngleLimits2D {
    float min = 0.0f;
    float max = 0.0f;
};

// Speed in degrees per second (positive turns the own body counter-clockwise), torque in
// newton metres.
struct JointMotor2D {
    float motorSpeed = 0.0f;
    float maxMotorTorque = 10000.0f;
};

// Lets the two bodies turn about a shared point. Limits and motor are read and written as a
// whole, so read-modify-write keeps the other half:
//   auto m = hinge->motor(); m.motorSpeed = 200; hinge->setMotor(m); hinge->setUseMotor(true);
class HingeJoint2D final : public Joint2D {
public:
    static void describe(TypeBuilder<HingeJoint2D>& t);

    JointAngleLimits2D limits() const { return {lowerAngle_, upperAngle_}; }
    // min > max is swapped (with a warning).
    void setLimits(JointAngleLimits2D limits);
    bool useLimits() const { return useLimits_; }
    void setUseLimits(bool on);
    JointMotor2D motor() const { return {motorSpeed_, maxMotorTorque_}; }
    void setMotor(JointMotor2D motor);
    bool useMotor() const { return useMotor_; }
    void setUseMotor(bool on);

    // Current angle and turning speed (degrees, degrees per second); 0 when not live.
    float jointAngle() const;
    float jointSpeed() const;

private:
    b2Joint* create(PhysicsWorld& world, const Frame& frame) override;

    float lowerAngle_ = 0.0f;
    float upperAngle_ = 0.0f;
    bool useLimits_ = false;
    float motorSpeed_ = 0.0f;
    float maxMotorTorque_ = 10000.0f;
    bool useMotor_ = false;
};

}  // namespace engine
