#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/vector2.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/types/type_builder.hpp"

class b2Body;
class b2Joint;

namespace engine {

class PhysicsWorld;

// Base of the joints. A joint ties the Rigidbody2D on its own object to the connected body, or
// to a fixed point of the world when there is none. The anchor is in the own object's space;
// the connected anchor in the connected body's space (world space without one) and, while
// autoConfigureConnectedAnchor is on, is placed where the anchor is when the joint is made.
// The joint exists while it is enabled and both bodies exist; it is made again when they come
// back.
class Joint2D : public Component {
public:
    ~Joint2D() override;

    static void describe(TypeBuilder<Joint2D>& t);

    Rigidbody2D* connectedBody() const { return connectedBody_.tryGet(); }
    void setConnectedBody(Rigidbody2D* body);
    Vector2 anchor() const { return anchor_; }
    void setAnchor(Vector2 a);
    Vector2 connectedAnchor() const { return connectedAnchor_; }
    void setConnectedAnchor(Vector2 a);
    bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
    void setAutoConfigureConnectedAnchor(bool on) { autoConfigure_ = on; }
    // Whether the two bodies still collide with each other.
    bool enableCollision() const { return enableCollision_; }
    void setEnableCollision(bool on);
    bool isLive() const { return joint_ != nullptr; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

protected:
    Joint2D() = default;
    Joint2D(const Joint2D& other);

    // Makes the Box2D joint between `own` and `other` (the world's fixed body when there is
    // no connected body). Anchors are world points.
    struct Frame {
        b2Body* own;
        b2Body* other;
        Vector2 anchor;           // world
        Vector2 connectedAnchor;  // world
    };
    virtual b2Joint* create(PhysicsWorld& world, const Frame& frame) = 0;
    b2Joint* joint() const { return joint_; }
    // Rebuilds with the current settings.
    void rebuild();

private:
    friend class PhysicsWorld;

    void sync();
    void teardown();

    Ref<Rigidbody2D> connectedBody_;
    Vector2 anchor_;
    Vector2 connectedAnchor_;
    bool autoConfigure_ = true;
    bool enableCollision_ = false;

    bool wanted_ = false;
    PhysicsWorld* world_ = nullptr;
    b2Joint* joint_ = nullptr;
    int worldSlot_ = -1;
};

}  // namespace engine
