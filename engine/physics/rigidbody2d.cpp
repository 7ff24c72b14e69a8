/*
 * Keeps a component and its Box2D body in agreement while either side may change. Enabling and
 * disabling only record a wish, which sync() turns into build() or teardown(); velocity survives
 * between bodies in velocity_ and angularVelocity_. Around a step, findCarrier() must run first,
 * then push() with ancestors before descendants, then the step, then pull() in the same order. The
 * synced fields hold the last transform pose both sides agreed on, so every path that writes the
 * transform or the body must update them, or the next push() takes its own work for an outside
 * move.
 */
#include "engine/physics/rigidbody2d.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {
namespace {

b2BodyType toB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}

// Brings an angle difference in radians into -pi..pi, so a turn takes the short way round. For
// example 6.0 becomes about -0.283.
float wrapAngle(float a) {
    constexpr float kPi = 3.14159265358979f;
    while (a > kPi)
        a -= 2.0f * kPi;
    while (a < -kPi)
        a += 2.0f * kPi;
    return a;
}

}  // namespace

void Rigidbody2D::describe(TypeBuilder<Rigidbody2D>& t) {
    t.enumField("bodyType", &Rigidbody2D::type_, {"Dynamic", "Kinematic", "Static"})
        .field("gravityScale", &Rigidbody2D::gravityScale_, "multiplies the world's gravity")
        .field("freezeRotation", &Rigidbody2D::freezeRotation_, "never turns")
        .field("mass", &Rigidbody2D::mass_, "0 computes it from the colliders")
        .field("drag", &Rigidbody2D::drag_, "linear damping")
        .field("angularDrag", &Rigidbody2D::angularDrag_, "angular damping")
        .field("simulated", &Rigidbody2D::simulated_, "off: takes part in nothing")
        .field("continuous", &Rigidbody2D::continuous_, "sweeps fast motion")
        .enumField("interpolation", &Rigidbody2D::interpolation_, {"None", "Interpolate"},
                   "blend drawn poses between steps");
}

// Only settings and the live velocity are copied. The body, world, pose and wanted_ keep their
// defaults, so a copy of a moving body starts without a body of its own and gets one through its
// own onEnable(), at the source's current speed.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Component(other),
      type_(other.type_),
      gravityScale_(other.gravityScale_),
      freezeRotation_(other.freezeRotation_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      mass_(other.mass_),
      simulated_(other.simulated_),
      continuous_(other.continuous_),
      interpolation_(other.interpolation_),
      velocity_(other.velocity()),
      angularVelocity_(other.angularVelocity()) {}

// world_ stays set after a teardown, so teardown() may run here a second time; its check on body_
// makes that a no-op.
Rigidbody2D::~Rigidbody2D() {
    if (PhysicsWorld* w = PhysicsWorld::tryGet())
        w->forget(this);
    if (world_)
        teardown();
}

void Rigidbody2D::onEnable() {
    wanted_ = true;
    PhysicsWorld::get().requestSync(this);
}

void Rigidbody2D::onDisable() {
    wanted_ = false;
    if (PhysicsWorld* w = PhysicsWorld::tryGet())
        w->requestSync(this);
}

void Rigidbody2D::onDestroy() {
    wanted_ = false;
    if (PhysicsWorld* w = PhysicsWorld::tryGet())
        w->requestSync(this);
}

// Compares the latest wish with what exists, so an enable followed by a disable before this runs
// builds nothing, and repeated requests do no harm.
void Rigidbody2D::sync() {
    if (wanted_ && !body_)
        build();
    else if (!wanted_ && body_)
        teardown();
}

// Gives the world pose, with the angle in radians as Box2D expects, unlike the degrees of the
// public methods.
void Rigidbody2D::readTransform(Vector2& position, float& angle) const {
    const Transform& t = transform();
    position = t.position().xy();
    angle = zAngle(t.rotation());
}

void Rigidbody2D::build() {
    PhysicsWorld& w = PhysicsWorld::get();
    world_ = &w;
    Vector2 p;
    float a = 0.0f;
    readTransform(p, a);
    b2BodyDef def;
    def.type = toB2(type_);
    def.position = engine::toB2(p);
    def.angle = a;
    def.linearVelocity = engine::toB2(velocity_);
    def.angularVelocity = angularVelocity_ * kDegToRad;
    def.linearDamping = drag_;
    def.angularDamping = angularDrag_;
    def.gravityScale = gravityScale_;
    def.fixedRotation = freezeRotation_;
    def.bullet = continuous_;
    def.enabled = simulated_;
    // Leads from the Box2D body back to this component, so the component has to outlive the body;
    // the destructor sees to that by tearing down.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    body_ = w.world().CreateBody(&def);
    pose_ = &transform();
    // All remembered poses start equal to the body's, so the first push() sees no move and
    // interpolation has no jump to blend across.
    syncedPosition_ = p;
    syncedRotation_ = transform().rotation();
    syncedZ_ = transform().position().z;
    previousPosition_ = currentPosition_ = p;
    previousAngle_ = currentAngle_ = writtenAngle_ = a;
    hasMoveTarget_ = hasMoveAngle_ = drivenByMove_ = false;
    w.add(this);
    resyncColliders();
    applyMass();
    w.syncJoints();
}

// Colliders that were on another body, or had none, may now belong here. Each one that wants to
// exist is asked to sync again instead of being moved directly.
void Rigidbody2D::resyncColliders() {
    for (Collider2D* c : gameObject()->getComponentsInChildren<Collider2D>(true)) {
        if (c->wanted_)
            world_->requestSync(c);
    }
}

void Rigidbody2D::teardown() {
    if (!body_ || !world_)
        return;
    // Saved before the body goes, so build() can hand the same motion to the next body. The
    // angular part is converted because Box2D works in radians and the field in degrees.
    velocity_ = fromB2(body_->GetLinearVelocity());
    angularVelocity_ = body_->GetAngularVelocity() * kRadToDeg;
    b2Body* dying = body_;
    body_ = nullptr;
    // Our colliders leave with the body and find their next home afterwards.
    std::vector<Collider2D*> mine;
    // A collider can own several fixtures, hence the duplicate check. The list is complete before
    // any collider is torn down, so the fixture chain is not walked while it changes.
    for (b2Fixture* f = dying->GetFixtureList(); f; f = f->GetNext()) {
        Collider2D* c = colliderOf(f);
        if (c && std::find(mine.begin(), mine.end(), c) == mine.end())
            mine.push_back(c);
    }
    // Must come before DestroyBody(), which frees the fixtures along with the body and would leave
    // colliders pointing at freed memory.
    for (Collider2D* c : mine)
        c->teardown();
    PhysicsWorld* w = world_;
    w->world().DestroyBody(dying);
    w->remove(this);
    for (Collider2D* c : mine) {
        if (c->wanted_)
            w->requestSync(c);
    }
}

void Rigidbody2D::applyMass() {
    if (!body_ || type_ != RigidbodyType2D::Dynamic)
        return;
    // Starts again from the mass of the fixtures, so repeated calls do not scale an already scaled
    // inertia.
    body_->ResetMassData();
    if (mass_ > 0.0f) {
        b2MassData md;
        body_->GetMassData(&md);
        // Inertia grows with mass for the same shape. If the fixtures give mass 2 and mass_ is 6,
        // the ratio is 3 and the inertia triples. With no fixture mass the ratio stays 1, which
        // avoids a division by zero.
        float ratio = md.mass > 0.0f ? mass_ / md.mass : 1.0f;
        md.mass = mass_;
        md.I *= ratio;
        body_->SetMassData(&md);
    }
}

// Walks the whole parent chain even after finding a carrier, because depth_ counts all ancestors.
// Parents whose component has no body are passed over as carriers. Needs pose_, which build()
// sets.
void Rigidbody2D::findCarrier() {
    depth_ = 0;
    carrier_ = nullptr;
    for (const Transform* p = pose_->parent(); p; p = p->parent()) {
        ++depth_;
        if (!carrier_) {
            auto* rb = p->gameObject()->getComponent<Rigidbody2D>();
            if (rb && rb->body_)
                carrier_ = rb;
        }
    }
    nested_ = carrier_ != nullptr;
}

void Rigidbody2D::push(float dt) {
    // Cleared first so that riders cannot pick up a move from an earlier step.
    pushDelta_ = {};
    if (!body_)
        return;
    // findCarrier() ran just before: depth 0 is a root, whose world pose is its local one.
    const Transform& t = *pose_;
    const Vector3 wp = depth_ == 0 ? t.localPosition() : t.position();
    Vector2 p = wp.xy();
    const Quaternion r = depth_ == 0 ? t.localRotation() : t.rotation();
    // Exact comparison works here because the synced rotation is the value the transform itself
    // returned, not the one it was given.
    const bool turned = r.x != syncedRotation_.x || r.y != syncedRotation_.y ||
                        r.z != syncedRotation_.z || r.w != syncedRotation_.w;
    // Only a turn needs the angle; otherwise it is zAngle(syncedRotation_) and unchanged.
    const float a = turned ? zAngle(r) : 0.0f;
    syncedZ_ = wp.z;
    bool moved = p != syncedPosition_;
    syncedRotation_ = r;
    if (type_ == RigidbodyType2D::Kinematic) {
        b2Vec2 bodyPos = body_->GetPosition();
        Vector2 target = fromB2(bodyPos);
        float targetAngle = body_->GetAngle();
        bool drive = false;
        if (moved) {
            target = p;
            drive = true;
        }
        if (turned) {
            // Measured from the body's own angle, which may have run past pi. With the body at 3.1
            // and the transform at -3.1, the difference -6.2 wraps to about 0.083 and the target
            // becomes 3.183 instead of nearly a full turn back.
            targetAngle = body_->GetAngle() + wrapAngle(a - body_->GetAngle());
            drive = true;
        }
        // Comes after the transform check, so an explicit movePosition() target wins over a
        // transform moved in the same step.
        if (hasMoveTarget_) {
            target = movePositionTarget_;
            drive = true;
        }
        if (hasMoveAngle_) {
            targetAngle = body_->GetAngle() + wrapAngle(moveAngleTarget_ - body_->GetAngle());
            drive = true;
        }
        hasMoveTarget_ = hasMoveAngle_ = false;
        if (drive) {
            // Velocity is distance over step time: 0.5 units in a step of 0.02 seconds gives 25
            // units per second. dt must therefore not be zero.
            body_->SetLinearVelocity(engine::toB2((target - fromB2(bodyPos)) / dt));
            body_->SetAngularVelocity((targetAngle - body_->GetAngle()) / dt);
            body_->SetAwake(true);
            drivenByMove_ = true;
        } else if (drivenByMove_) {
            // Nothing asked for a move this time, so the speed left by the last drive is removed,
            // or the body would coast past its target. A speed given through setVelocity() clears
            // drivenByMove_ and so keeps running.
            body_->SetLinearVelocity(b2Vec2_zero);
            body_->SetAngularVelocity(0.0f);
            drivenByMove_ = false;
        }
        // Riders read this later in the same pass, which is why ancestors have to be pushed first.
        pushDelta_ = p - syncedPosition_;
        syncedPosition_ = p;
        return;
    }
    const bool carried = carrier_ && carrier_->type_ == RigidbodyType2D::Kinematic &&
                         type_ == RigidbodyType2D::Dynamic;
    if (carried) {
        // The platform's own move, seen through the hierarchy, is no teleport: the lent
        // velocity below makes it during the step.
        Vector2 expected = syncedPosition_ + carrier_->pushDelta_;
        // If the platform's transform moved by 0.5 and the rider went from 3 to 3.5, the rider did
        // not move by itself. The tolerance, about 0.00001 units, absorbs rounding in the
        // hierarchy. A rider that also turned is still treated as moved.
        if (!turned && (p - expected).sqrMagnitude() < 1e-10f) {
            syncedPosition_ = p;
            moved = false;
        }
        carryVelocity_ = fromB2(carrier_->body_->GetLinearVelocity());
    }
    if (moved || turned) {
        body_->SetTransform(engine::toB2(p), turned ? a : body_->GetAngle());
        body_->SetAwake(true);
        // A sleeping neighbour would not notice that its support has gone or that something now
        // overlaps it.
        for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next)
            e->other->SetAwake(true);
        syncedPosition_ = p;
        // Both step poses jump together, so interpolation does not draw the body sliding across
        // the teleport.
        previousPosition_ = currentPosition_ = p;
        previousAngle_ = currentAngle_ = writtenAngle_ = body_->GetAngle();
    }
    if (carryVelocity_.sqrMagnitude() > 0.0f) {
        // With the platform at 2 and the rider's own speed at 1, the body moves at 3 during the
        // step, and pull() takes the 2 off again.
        body_->SetLinearVelocity(body_->GetLinearVelocity() + engine::toB2(carryVelocity_));
        body_->SetAwake(true);
    }
}

void Rigidbody2D::pull() {
    if (!body_ || type_ == RigidbodyType2D::Static)
        return;
    previousPosition_ = currentPosition_;
    previousAngle_ = currentAngle_;
    currentPosition_ = fromB2(body_->GetPosition());
    currentAngle_ = body_->GetAngle();
    // Has to undo exactly what push() added; otherwise the platform's speed would pile up on the
    // rider with each step.
    if (carryVelocity_.sqrMagnitude() > 0.0f) {
        body_->SetLinearVelocity(body_->GetLinearVelocity() - engine::toB2(carryVelocity_));
        carryVelocity_ = {};
    }
    writeBack();
}

void Rigidbody2D::writeBack() {
    Transform& t = *pose_;
    const bool child = depth_ > 0;
    // A nested body is written even when it stood still, because writing its ancestor has just
    // moved its transform along.
    if (currentPosition_ != syncedPosition_ || nested_) {
        const Vector3 at{currentPosition_.x, currentPosition_.y, syncedZ_};
        if (child)
            t.setPosition(at);
        else
            t.setLocalPosition(at);
        // Setting a world position through a parent can round, so the value is read back for the
        // exact comparison in push().
        syncedPosition_ = child ? t.position().xy() : currentPosition_;
    }
    if (currentAngle_ != writtenAngle_ || nested_) {
        const Quaternion q = zRotation(currentAngle_);
        if (child)
            t.setRotation(q);
        else
            t.setLocalRotation(q);
        writtenAngle_ = currentAngle_;
        // What the transform reads back, so the next push sees no change of its own making.
        syncedRotation_ = child ? t.rotation() : q;
    }
}

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
    if (type_ == type)
        return;
    type_ = type;
    // Keeps a later kinematic push() from zeroing a velocity that no longer comes from a drive.
    drivenByMove_ = false;
    if (!body_)
        return;
    body_->SetType(toB2(type));
    // Box2D drops the body's contacts here; make them be found again before the next step's
    // collision pass, so touching pairs do not see a false exit.
    body_->SetTransform(body_->GetPosition(), body_->GetAngle());
    body_->SetAwake(true);
    applyMass();
}

Vector2 Rigidbody2D::velocity() const {
    return body_ ? fromB2(body_->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::setVelocity(Vector2 v) {
    velocity_ = v;
    drivenByMove_ = false;
    if (body_) {
        body_->SetLinearVelocity(engine::toB2(v));
        if (v.sqrMagnitude() > 0.0f)
            body_->SetAwake(true);
    }
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    drivenByMove_ = false;
    if (body_)
        body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody2D::addForce(Vector2 force, ForceMode2D mode) {
    // Without a body, or on one that is not dynamic, the call is dropped and not kept for later.
    if (!body_ || type_ != RigidbodyType2D::Dynamic)
        return;
    if (mode == ForceMode2D::Force)
        body_->ApplyForceToCenter(engine::toB2(force), true);
    else
        body_->ApplyLinearImpulseToCenter(engine::toB2(force), true);
}

// A point away from the centre of mass also makes the body turn.
void Rigidbody2D::addForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
    if (!body_ || type_ != RigidbodyType2D::Dynamic)
        return;
    if (mode == ForceMode2D::Force)
        body_->ApplyForce(engine::toB2(force), engine::toB2(worldPoint), true);
    else
        body_->ApplyLinearImpulse(engine::toB2(force), engine::toB2(worldPoint), true);
}

void Rigidbody2D::addTorque(float torque, ForceMode2D mode) {
    if (!body_ || type_ != RigidbodyType2D::Dynamic)
        return;
    if (mode == ForceMode2D::Force)
        body_->ApplyTorque(torque, true);
    else
        body_->ApplyAngularImpulse(torque, true);
}

void Rigidbody2D::setGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) {
        body_->SetGravityScale(scale);
        // A sleeping body is not moved by gravity, so a new scale would go unnoticed until
        // something else woke it.
        body_->SetAwake(true);
    }
}

void Rigidbody2D::setFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (body_) {
        body_->SetFixedRotation(freeze);
        // Box2D recomputes the mass from the fixtures when this flag changes, which would lose a
        // mass set by hand.
        applyMass();
    }
}

void Rigidbody2D::setDrag(float drag) {
    drag_ = drag;
    if (body_)
        body_->SetLinearDamping(drag);
}

void Rigidbody2D::setAngularDrag(float drag) {
    angularDrag_ = drag;
    if (body_)
        body_->SetAngularDamping(drag);
}

// Without a body a computed mass is not known yet and reads as 0.
float Rigidbody2D::mass() const {
    if (body_)
        return body_->GetMass();
    return mass_ > 0.0f ? mass_ : 0.0f;
}

void Rigidbody2D::setMass(float mass) {
    mass_ = std::max(0.0f, mass);
    applyMass();
}

Vector2 Rigidbody2D::worldCenterOfMass() const {
    return body_ ? fromB2(body_->GetWorldCenter()) : position();
}

bool Rigidbody2D::isSleeping() const {
    return body_ && !body_->IsAwake();
}

void Rigidbody2D::sleep() {
    if (body_)
        body_->SetAwake(false);
}

void Rigidbody2D::wakeUp() {
    if (body_)
        body_->SetAwake(true);
}

void Rigidbody2D::setSimulated(bool on) {
    if (simulated_ == on)
        return;
    simulated_ = on;
    if (!body_)
        return;
    body_->SetEnabled(on);
    if (!on) {
        std::vector<Collider2D*> mine;
        for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
            Collider2D* c = colliderOf(f);
            if (c && std::find(mine.begin(), mine.end(), c) == mine.end())
                mine.push_back(c);
        }
        // Ending contacts may lead to this component being destroyed, so the loop checks the
        // reference before using world_ again.
        Ref<Rigidbody2D> self(this);
        for (Collider2D* c : mine) {
            if (c->alive() && self)
                world_->endContactsOf(c);
        }
    }
}

void Rigidbody2D::setContinuous(bool on) {
    continuous_ = on;
    if (body_)
        body_->SetBullet(on);
}

Vector2 Rigidbody2D::position() const {
    return body_ ? fromB2(body_->GetPosition()) : transform().position().xy();
}

float Rigidbody2D::rotation() const {
    return (body_ ? body_->GetAngle() : zAngle(transform().rotation())) * kRadToDeg;
}

void Rigidbody2D::setPosition(Vector2 p) {
    Transform& t = transform();
    t.setPosition({p.x, p.y, t.position().z});
    if (!body_)
        return;
    body_->SetTransform(engine::toB2(p), body_->GetAngle());
    body_->SetAwake(true);
    // Recording the new pose as already synced keeps push() from seeing a move, which on a
    // kinematic body would turn the teleport into a drive.
    syncedPosition_ = t.position().xy();
    previousPosition_ = currentPosition_ = p;
}

void Rigidbody2D::setRotation(float degrees) {
    Transform& t = transform();
    t.setRotation(Quaternion::euler(0.0f, 0.0f, degrees));
    if (!body_)
        return;
    body_->SetTransform(body_->GetPosition(), degrees * kDegToRad);
    body_->SetAwake(true);
    syncedRotation_ = t.rotation();
    previousAngle_ = currentAngle_ = writtenAngle_ = degrees * kDegToRad;
}

// Only the target is stored; push() uses it once and clears it, so of several calls before a step
// the last one counts.
void Rigidbody2D::movePosition(Vector2 p) {
    if (body_ && type_ == RigidbodyType2D::Kinematic) {
        hasMoveTarget_ = true;
        movePositionTarget_ = p;
        return;
    }
    setPosition(p);
}

void Rigidbody2D::moveRotation(float degrees) {
    if (body_ && type_ == RigidbodyType2D::Kinematic) {
        hasMoveAngle_ = true;
        moveAngleTarget_ = degrees * kDegToRad;
        return;
    }
    setRotation(degrees);
}

Vector2 Rigidbody2D::interpolatedPosition() const {
    Vector2 now = transform().position().xy();
    Application* app = Application::tryCurrent();
    // A transform changed since the last step no longer matches the step poses, so it is returned
    // as it is. Otherwise the result trails the newest step: from 1 to 2, a quarter into the next
    // step, it gives 1.25.
    if (interpolation_ == RigidbodyInterpolation2D::None || !body_ || !app ||
        now != syncedPosition_)
        return now;
    float alpha = static_cast<float>(app->timeState().fixedAccumulator / Time::kFixedDeltaTime);
    return Vector2::lerp(previousPosition_, currentPosition_, alpha);
}

float Rigidbody2D::interpolatedRotation() const {
    float now = zAngle(transform().rotation());
    Application* app = Application::tryCurrent();
    if (interpolation_ == RigidbodyInterpolation2D::None || !body_ || !app ||
        now != zAngle(syncedRotation_))
        return now * kRadToDeg;
    float alpha = std::clamp(
        static_cast<float>(app->timeState().fixedAccumulator / Time::kFixedDeltaTime), 0.0f, 1.0f);
    // Body angles run on past pi without wrapping, so a plain blend is enough: halfway from 3.1 to
    // 3.2 is 3.15.
    return (previousAngle_ + (currentAngle_ - previousAngle_) * alpha) * kRadToDeg;
}

}  // namespace engine
