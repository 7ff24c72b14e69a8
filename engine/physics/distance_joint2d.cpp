/*
 * Wraps Box2D's distance joint as either a rod or a rope. The component's fields hold the
 * settings, create() copies them into a new joint, and the setters for length and rope mode also
 * pass changes to a joint that already exists.
 */
#include "engine/physics/distance_joint2d.hpp"

#include <algorithm>

#include "engine/physics/joint_def.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {

void DistanceJoint2D::describe(TypeBuilder<DistanceJoint2D>& t) {
    t.field("distance", &DistanceJoint2D::distance_, "between the anchors")
        .field("autoConfigureDistance", &DistanceJoint2D::autoConfigureDistance_,
               "take the distance the anchors have when the joint is made")
        .field("maxDistanceOnly", &DistanceJoint2D::maxDistanceOnly_,
               "a rope: the anchors may come closer");
}

// Turns auto-configuration off, since create() would otherwise measure the anchors and overwrite
// this value.
void DistanceJoint2D::setDistance(float d) {
    distance_ = std::max(d, b2_linearSlop);
    autoConfigureDistance_ = false;
    if (auto* j = static_cast<b2DistanceJoint*>(joint())) {
        j->SetMaxLength(distance_);
        j->SetMinLength(maxDistanceOnly_ ? b2_linearSlop : distance_);
        j->SetLength(distance_);
        // A sleeping body is not simulated, so it would not react to the new length until
        // something else woke it.
        j->GetBodyA()->SetAwake(true);
        j->GetBodyB()->SetAwake(true);
    }
}

void DistanceJoint2D::setMaxDistanceOnly(bool on) {
    maxDistanceOnly_ = on;
    if (auto* j = static_cast<b2DistanceJoint*>(joint()))
        j->SetMinLength(on ? b2_linearSlop : distance_);
}

float DistanceJoint2D::currentDistance() const {
    if (auto* j = static_cast<b2DistanceJoint*>(joint()))
        return j->GetCurrentLength();
    return 0.0f;
}

b2Joint* DistanceJoint2D::create(PhysicsWorld& world, const Frame& f) {
    // The measured length is stored back, so distance() reports it: anchors at (0, 0) and (3, 4)
    // give 5.
    if (autoConfigureDistance_)
        distance_ = std::max((f.anchor - f.connectedAnchor).magnitude(), b2_linearSlop);
    b2DistanceJointDef d;
    connectBodies(d, f, enableCollision());
    d.length = distance_;
    d.maxLength = distance_;
    d.minLength = maxDistanceOnly_ ? b2_linearSlop : distance_;
    // Zero stiffness means no spring, leaving the length limits to do the work.
    d.stiffness = 0.0f;
    d.damping = 0.0f;
    return world.world().CreateJoint(&d);
}

}  // namespace engine
