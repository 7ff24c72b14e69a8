#include "engine/physics/fixed_joint2d.hpp"

#include <algorithm>

#include "engine/physics/physics_world.hpp"

namespace engine {

void FixedJoint2D::describe(TypeBuilder<FixedJoint2D>& t) {
    t.field("frequency", &FixedJoint2D::frequency_, "0 holds rigidly; else springs per second")
        .field("dampingRatio", &FixedJoint2D::dampingRatio_, "0..1");
}

void FixedJoint2D::setFrequency(float hz) {
    frequency_ = std::max(0.0f, hz);
    rebuild();
}

void FixedJoint2D::setDampingRatio(float ratio) {
    dampingRatio_ = std::clamp(ratio, 0.0f, 1.0f);
    rebuild();
}

b2Joint* FixedJoint2D::create(PhysicsWorld& world, const Frame& f) {
    b2WeldJointDef d;
    d.bodyA = f.other;
    d.bodyB = f.own;
    d.localAnchorA = f.other->GetLocalPoint(toB2(f.connectedAnchor));
    d.localAnchorB = f.own->GetLocalPoint(toB2(f.anchor));
    d.referenceAngle = f.own->GetAngle() - f.other->GetAngle();
    if (frequency_ > 0.0f)
        b2AngularStiffness(d.stiffness, d.damping, frequency_, dampingRatio_, d.bodyA, d.bodyB);
    d.collideConnected = enableCollision();
    return world.world().CreateJoint(&d);
}

}  // namespace engine
