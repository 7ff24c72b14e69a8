/*
 * Holds two bodies together with a Box2D weld joint; both setters clamp their value and rebuild,
 * because the spring settings are turned into stiffness and damping only in create().
 */
#include "engine/physics/fixed_joint2d.hpp"

#include <algorithm>

#include "engine/physics/joint_def.hpp"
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
    connectBodies(d, f, enableCollision());
    // Must follow connectBodies, as the stiffness is worked out from the inertia of d.bodyA and
    // d.bodyB.
    if (frequency_ > 0.0f)
        b2AngularStiffness(d.stiffness, d.damping, frequency_, dampingRatio_, d.bodyA, d.bodyB);
    return world.world().CreateJoint(&d);
}

}  // namespace engine
