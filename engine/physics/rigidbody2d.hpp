#pragma once

#include "engine/core/component.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/math/vector2.hpp"
#include "engine/types/type_builder.hpp"

class b2Body;

namespace engine {

class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class RigidbodyInterpolation2D { None, Interpolate };
// Force: applied over the next physics step (force x step). Impulse: changes velocity now by
// impulse / mass.
enum class ForceMode2D { Force, Impulse };

// A simulated body. It takes over the colliders on its object and on descendants that have no
// body of their own. Angles are in degrees, angular velocity in degrees per second.
//
// Transforms and bodies: before each step a changed transform (its parents' moves included)
// is pushed into the body. A dynamic body is teleported there, keeping its velocity. A
// kinematic body is instead driven by velocity to the new pose during the step, so whatever
// rides on it is carried by contact; setPosition / setRotation teleport it. A dynamic body made
// a child of a kinematic one (a rider on a platform) moves with the platform's velocity plus
// its own during each step, without slipping against it. After each step body poses are
// written back into the transforms, parents before children.
//
// Drawn poses: with interpolation on, interpolatedPosition() / interpolatedRotation() blend the
// last two step poses by how far the frame has gone into the next step; a renderer draws those
// instead of the transform to hide step judder. Without interpolation they read the transform.
class Rigidbody2D final : public Component {
public:
    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D& other);
    ~Rigidbody2D() override;

    static void describe(TypeBuilder<Rigidbody2D>& t);

    RigidbodyType2D bodyType() const { return type_; }
    void setBodyType(RigidbodyType2D type);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }

    Vector2 velocity() const;
    void setVelocity(Vector2 v);
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);

    void addForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void addForceAtPosition(Vector2 force, Vector2 worldPoint,
                            ForceMode2D mode = ForceMode2D::Force);
    void addTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze);
    // Linear and angular damping.
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);

    // From the colliders' densities unless a mass was set.
    float mass() const;
    // Fixes the mass (values <= 0 go back to the computed one).
    void setMass(float mass);
    Vector2 worldCenterOfMass() const;

    bool isSleeping() const;
    void sleep();
    void wakeUp();
    // Off: the body keeps its state but takes part in nothing (no contacts, no queries).
    bool simulated() const { return simulated_; }
    void setSimulated(bool on);
    // Fast bodies sweep their motion so they do not tunnel through thin shapes.
    bool continuous() const { return continuous_; }
    void setContinuous(bool on);

    // Body pose (the transform's until the body exists).
    Vector2 position() const;
    float rotation() const;
    // Teleports, keeping velocity.
    void setPosition(Vector2 p);
    void setRotation(float degrees);
    // Kinematic: reach this pose during the next step, by velocity. Others: teleport.
    void movePosition(Vector2 p);
    void moveRotation(float degrees);

    RigidbodyInterpolation2D interpolation() const { return interpolation_; }
    void setInterpolation(RigidbodyInterpolation2D mode) { interpolation_ = mode; }
    Vector2 interpolatedPosition() const;
    float interpolatedRotation() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;
    friend class Collider2D;
    friend class Joint2D;

    void sync();
    void build();
    void teardown();
    void applyMass();
    // Before a step: transform -> body. After: body -> transform.
    void push(float dt);
    void pull();
    void writeBack();
    void resyncColliders();
    void readTransform(Vector2& position, float& angle) const;

    // Read or written by every step, so kept together at the front: at a few thousand bodies
    // the step's passes are bound by cache misses, not by arithmetic.
    b2Body* body_ = nullptr;
    Transform* pose_ = nullptr;  // our object's, set with the body: the object never changes
    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    bool nested_ = false;  // has a body among its ancestors: pushed and written back after them
    bool hasMoveTarget_ = false;
    bool hasMoveAngle_ = false;
    bool drivenByMove_ = false;  // velocity was set to reach a target and must be undone
    int depth_ = 0;
    Rigidbody2D* carrier_ = nullptr;  // the nearest ancestor body
    // The transform pose last pushed or written, to spot outside changes. Its angle is
    // zAngle(syncedRotation_), worked out only where it is needed.
    Vector2 syncedPosition_;
    float syncedZ_ = 0.0f;
    Quaternion syncedRotation_;
    // Step poses for interpolation (radians).
    Vector2 currentPosition_;
    float currentAngle_ = 0.0f;
    float writtenAngle_ = 0.0f;  // the body angle last written to the transform
    Vector2 previousPosition_;
    float previousAngle_ = 0.0f;
    // A kinematic body's transform move taken in this step's push.
    Vector2 pushDelta_;
    // A carrier's velocity lent to this body for the step: a rider moves with its platform
    // plus its own velocity, and friction sees no slip between them.
    Vector2 carryVelocity_;
    // Kinematic pose targets for the next step.
    Vector2 movePositionTarget_;
    float moveAngleTarget_ = 0.0f;

    float gravityScale_ = 1.0f;
    bool freezeRotation_ = false;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float mass_ = 0.0f;  // <= 0: computed
    bool simulated_ = true;
    bool continuous_ = false;
    RigidbodyInterpolation2D interpolation_ = RigidbodyInterpolation2D::None;

    // Kept while there is no body, handed to it when it is made.
    Vector2 velocity_;
    float angularVelocity_ = 0.0f;  // degrees per second

    bool wanted_ = false;
    PhysicsWorld* world_ = nullptr;
    int worldSlot_ = -1;
    void findCarrier();
};

}  // namespace engine
