/*
 * Registers the effector with the physics world while it is enabled and turns its angle and
 * magnitude into a world-space force vector.
 */
#include "engine/physics/area_effector2d.hpp"

#include <cmath>

#include "engine/core/transform.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {

void AreaEffector2D::describe(TypeBuilder<AreaEffector2D>& t) {
    t.field("forceAngle", &AreaEffector2D::forceAngle_, "degrees, 90 pushes up")
        .field("forceMagnitude", &AreaEffector2D::forceMagnitude_, "newtons")
        .field("useGlobalAngle", &AreaEffector2D::useGlobalAngle_,
               "the angle ignores the object's rotation")
        .field("colliderMask", &AreaEffector2D::colliderMask_, "layers of the bodies it pushes");
}

// worldSlot_ is left out, so a copy starts at -1 and joins the world only through its own
// onEnable().
AreaEffector2D::AreaEffector2D(const AreaEffector2D& other)
    : Component(other),
      forceAngle_(other.forceAngle_),
      forceMagnitude_(other.forceMagnitude_),
      useGlobalAngle_(other.useGlobalAngle_),
      colliderMask_(other.colliderMask_) {}

AreaEffector2D::~AreaEffector2D() {
    if (worldSlot_ >= 0) {
        if (PhysicsWorld* w = PhysicsWorld::tryGet())
            w->remove(this);
    }
}

// With angle 90 and magnitude 10 this gives (0, 10); if the object is turned by 90 degrees, the
// sum is 180 and the force becomes (-10, 0).
Vector2 AreaEffector2D::worldForce() const {
    float angle = forceAngle_ * kDegToRad;
    if (!useGlobalAngle_)
        angle += zAngle(transform().rotation());
    return Vector2{std::cos(angle), std::sin(angle)} * forceMagnitude_;
}

void AreaEffector2D::onEnable() {
    PhysicsWorld::get().add(this);
}

void AreaEffector2D::onDisable() {
    if (PhysicsWorld* w = PhysicsWorld::tryGet())
        w->remove(this);
}

}  // namespace engine
