/*
 * Keeps a Box2D joint in step with the component that describes it. Enabling, disabling and the
 * setters record what is wanted and ask the physics world for a sync; sync() compares that with
 * the state of both bodies and makes or destroys the b2Joint. A changed setting drops the old
 * joint at once, while its successor waits for the next sync, so isLive() is false in between.
 */
#include "engine/physics/joint2d.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody2d.hpp"

namespace engine {

void Joint2D::describe(TypeBuilder<Joint2D>& t) {
    t.field("connectedBody", &Joint2D::connectedBody_, "none ties it to the world")
        .field("anchor", &Joint2D::anchor_, "in the object's space")
        .field("connectedAnchor", &Joint2D::connectedAnchor_, "in the connected body's space")
        .field("autoConfigureConnectedAnchor", &Joint2D::autoConfigure_,
               "places the connected anchor on the anchor")
        .field("enableCollision", &Joint2D::enableCollision_, "the bodies still collide");
}

// Copies settings only. wanted_, world_, joint_ and worldSlot_ keep their defaults, so two
// components never share one b2Joint.
Joint2D::Joint2D(const Joint2D& other)
    : Component(other),
      connectedBody_(other.connectedBody_),
      anchor_(other.anchor_),
      connectedAnchor_(other.connectedAnchor_),
      autoConfigure_(other.autoConfigure_),
      enableCollision_(other.enableCollision_) {}

Joint2D::~Joint2D() {
    if (PhysicsWorld* w = PhysicsWorld::tryGet())
        w->forget(this);
    teardown();
    if (world_)
        world_->remove(this);
}

void Joint2D::onEnable() {
    wanted_ = true;
    PhysicsWorld& w = PhysicsWorld::get();
    world_ = &w;
    w.add(this);
    w.requestSync(this);
}

void Joint2D::onDisable() {
    wanted_ = false;
    if (world_)
        world_->requestSync(this);
}

void Joint2D::onDestroy() {
    wanted_ = false;
    if (world_)
        world_->requestSync(this);
}

void Joint2D::setConnectedBody(Rigidbody2D* body) {
    connectedBody_ = body;
    rebuild();
}

void Joint2D::setAnchor(Vector2 a) {
    anchor_ = a;
    rebuild();
}

void Joint2D::setConnectedAnchor(Vector2 a) {
    connectedAnchor_ = a;
    // Left on, automatic placement would overwrite this point in the next sync().
    autoConfigure_ = false;
    rebuild();
}

void Joint2D::setEnableCollision(bool on) {
    enableCollision_ = on;
    rebuild();
}

void Joint2D::rebuild() {
    // sync() returns early while joint_ is set, so the old joint has to go first for the new
    // settings to take effect.
    teardown();
    if (world_ && wanted_)
        world_->requestSync(this);
}

void Joint2D::sync() {
    Rigidbody2D* own = getComponent<Rigidbody2D>();
    Rigidbody2D* other = connectedBody_.tryGet();
    // A connected body that was set and is gone leaves the joint out, not tied to the world.
    const bool connectedGone = connectedBody_.lifeline() && !other;
    const bool want =
        wanted_ && own && own->body_ && !connectedGone && other != own && (!other || other->body_);
    if (!want) {
        teardown();
        // A joint that is still wanted but lacks a body stays registered, so a later sync can make
        // it.
        if (!wanted_ && world_)
            world_->remove(this);
        return;
    }
    if (joint_)
        return;
    PhysicsWorld& w = *world_;
    Frame f{own->body_, other ? other->body_ : w.ground(), {}, {}};
    f.anchor = transform().transformPoint(Vector3(anchor_)).xy();
    // With the anchor at world (2, 1) and an unrotated, unscaled connected body at (5, 1), this
    // stores (-3, 0).
    if (autoConfigure_)
        connectedAnchor_ =
            other ? other->transform().inverseTransformPoint(Vector3(f.anchor)).xy() : f.anchor;
    f.connectedAnchor = other ? other->transform().transformPoint(Vector3(connectedAnchor_)).xy()
                              : connectedAnchor_;
    joint_ = create(w, f);
    if (joint_)
        joint_->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(this);
}

void Joint2D::teardown() {
    if (joint_ && world_)
        world_->world().DestroyJoint(joint_);
    joint_ = nullptr;
}

}  // namespace engine
