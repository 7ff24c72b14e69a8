/*
 * Each accessor resolves through the collider pointer when called and returns null for a record
 * without a hit, so callers must check the result.
 */
#include "engine/physics/raycast_hit2d.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/collider2d.hpp"

namespace engine {

GameObject* RaycastHit2D::gameObject() const {
    return collider ? collider->gameObject() : nullptr;
}

Transform* RaycastHit2D::transform() const {
    return collider ? &collider->transform() : nullptr;
}

Rigidbody2D* RaycastHit2D::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

}  // namespace engine
