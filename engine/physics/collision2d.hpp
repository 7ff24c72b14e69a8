#pragma once

#include <array>

#include "engine/math/vector2.hpp"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

// A point where two solid colliders touch, in world space.
struct ContactPoint2D {
    Vector2 point;
    // Points from the other collider towards the receiving one (a body resting on the ground
    // receives (0, 1)).
    Vector2 normal;
    // Negative while the shapes overlap.
    float separation = 0.0f;
};

// What a solid contact callback receives. "Other" is the side that is not the receiver; both
// sides get their own record. Pointers stay valid for the duration of the callback.
struct Collision2D {
    static constexpr int kMaxPoints = 4;

    Collider2D* otherCollider = nullptr;
    // The other collider's object (not its body's object).
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
    // The receiving side.
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;

    std::array<ContactPoint2D, kMaxPoints> points{};
    int pointCount = 0;  // 0 on exit
    // Velocity of the receiver relative to the other at the first point; on enter, as it was
    // before the step resolved the impact.
    Vector2 relativeVelocity;

    const ContactPoint2D& contact(int i) const { return points[static_cast<std::size_t>(i)]; }
};

}  // namespace engine
