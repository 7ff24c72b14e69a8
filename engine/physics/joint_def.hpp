#pragma once

// Private to engine/physics: includes Box2D through physics_world.hpp. Only the joints' .cpp
// files include this header.

#include "engine/physics/physics_world.hpp"

namespace engine {

// Fills what every joint def shares: the two bodies, the anchors in each body's own frame,
// whether the bodies still collide and, for the joints that keep one, the angle between the
// bodies the joint holds as its rest pose. `frame` is a Joint2D::Frame.
template <class Def, class Frame>
void connectBodies(Def& d, const Frame& frame, bool collide) {
    d.bodyA = frame.other;
    d.bodyB = frame.own;
    d.localAnchorA = frame.other->GetLocalPoint(toB2(frame.connectedAnchor));
    d.localAnchorB = frame.own->GetLocalPoint(toB2(frame.anchor));
    if constexpr (requires { d.referenceAngle; })
        d.referenceAngle = frame.own->GetAngle() - frame.other->GetAngle();
    d.collideConnected = collide;
}

}  // namespace engine
