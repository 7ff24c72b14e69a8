#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/math/bounds.hpp"
#include "engine/math/vector2.hpp"
#include "engine/physics/physics_material2d.hpp"
#include "engine/types/type_builder.hpp"

class b2Body;
class b2Fixture;

namespace engine {

class ColliderShapeBuilder;
class PhysicsWorld;
class Rigidbody2D;

// Base of the 2D shapes. A collider belongs to the nearest Rigidbody2D on its object or an
// ancestor; without one it is a static shape that follows its object's transform. The object's
// layer decides what it collides with (Physics2D's collision matrix) and which queries find it.
// Shapes take the object's scale. Configured fields are read when the collider is enabled;
// the setters apply at once.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    static void describe(TypeBuilder<Collider2D>& t);

    Vector2 offset() const { return offset_; }
    void setOffset(Vector2 offset);
    // A trigger reports trigger contacts only and never pushes.
    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger);
    PhysicsMaterial2D material() const { return {friction_, bounciness_}; }
    void setMaterial(PhysicsMaterial2D material);
    float friction() const { return friction_; }
    float bounciness() const { return bounciness_; }
    // Mass per unit area, for bodies that compute their mass from their shapes.
    float density() const { return density_; }
    void setDensity(float density);

    // The body this collider moves with, or null for a static collider.
    Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
    // Taking part in contacts and queries right now.
    bool isLive() const { return !fixtures_.empty(); }
    // World-space box around the shapes (zero size at the transform when not live).
    Bounds bounds() const;
    // The nearest point of the shapes to p; p itself when p is inside.
    Vector2 closestPoint(Vector2 p) const;
    bool overlapPoint(Vector2 p) const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

protected:
    Collider2D() = default;
    Collider2D(const Collider2D& other);

    // Derived classes call this when their geometry changes.
    void shapeChanged();
    // Adds the shapes in the object's local space (offset already applied by the builder).
    virtual void buildShapes(ColliderShapeBuilder& builder) const = 0;

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;
    friend class Physics2D;

    // Makes the Box2D side match what the component wants: built on the right body, or gone.
    void sync();
    void build(Rigidbody2D* body);
    void wakeOverlapping() const;
    void teardown();
    Rigidbody2D* findBody() const;
    // Called before each step: follows pose, scale and layer changes.
    void poll();
    void frameOf(Rigidbody2D* body, Vector2& position, float& angle, Vector2& scale) const;

    Vector2 offset_;
    bool trigger_ = false;
    float friction_ = 0.4f;
    float bounciness_ = 0.0f;
    float density_ = 1.0f;

    bool wanted_ = false;  // enabled and on
    bool dirty_ = false;   // geometry changed while built
    PhysicsWorld* world_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
    b2Body* body_ = nullptr;     // the body the fixtures hang on
    b2Body* ownBody_ = nullptr;  // a static body of our own when there is no Rigidbody2D
    Rigidbody2D* rigidbody_ = nullptr;
    int layer_ = 0;
    bool onOtherObject_ = false;  // built on a body of an ancestor, so our pose moves the shapes
    int worldSlot_ = -1;
    // The shapes' frame relative to the body when they were built.
    Vector2 builtPosition_;
    float builtAngle_ = 0.0f;
    Vector2 builtScale_{1.0f, 1.0f};
    // Whether any contact listener sits on our object or our body's, cached by the shape of
    // their component lists.
    bool hasListeners() const;
    mutable std::size_t listenerSignature_ = 0;
    mutable bool listens_ = false;
    mutable std::uint64_t listenerStep_ = ~std::uint64_t{0};
    std::string lastError_;
};

}  // namespace engine
