#pragma once

#include "engine/physics/joint2d.hpp"

namespace engine {

// Holds the two bodies in the pose they had when the joint was made. A frequency above 0 makes
// the hold springy (oscillations per second), with dampingRatio 0..1.
class FixedJoint2D final : public Joint2D {
public:
    static void describe(TypeBuilder<FixedJoint2D>& t);

    float frequency() const { return frequency_; }
    void setFrequency(float hz);
    float dampingRatio() const { return dampingRatio_; }
    void setDampingRatio(float ratio);

private:
    b2Joint* create(PhysicsWorld& world, const Frame& frame) override;

    float frequency_ = 0.0f;
    float dampingRatio_ = 0.0f;
};

}  // namespace engine
