#pragma once

#include "engine/math/vector2.hpp"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

// One hit of a query. The object, tag and components of the hit are those of the collider's
// object. A record holds a plain pointer: read it in the frame of the query (keep a Ref to hold
// on to the collider longer). A default record is "no hit" and tests false.
struct RaycastHit2D {
    Vector2 point;
    // Surface normal at the point; for a query that starts inside the collider, minus the
    // query direction.
    Vector2 normal;
    // Along the query, in world units; 0 when the query starts inside the collider.
    float distance = 0.0f;
    // distance / the query's length.
    float fraction = 0.0f;
    Collider2D* collider = nullptr;

    explicit operator bool() const { return collider != nullptr; }
    GameObject* gameObject() const;
    Transform* transform() const;
    // The body the collider belongs to, if any.
    Rigidbody2D* rigidbody() const;
};

}  // namespace engine
