/*
 * Keeps a collider component and its Box2D fixtures in step. Enabling, disabling and the setters
 * only record what is wanted and ask the physics world for a sync; sync() then builds, rebuilds or
 * removes the fixtures. They hang on the body found by findBody() or, without one, on a static
 * body the collider owns. poll() follows layer, scale and pose changes between syncs and forces a
 * rebuild where moving the body is not enough. The queries at the end read the built fixtures, so
 * they reflect the last build rather than settings still waiting for a sync.
 */
#include "engine/physics/collider2d.hpp"

#include <fmt/format.h>

#include <limits>

#include "engine/core/game_object.hpp"
#include "engine/physics/collider_shape_builder.hpp"
#include "engine/physics/contact_listener2d.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/util/log.hpp"

namespace engine {
namespace {

// A cheap fingerprint of a component list: its length mixed with the address of its last
// component, and 0 for no object or an empty list. Adding or removing a component changes the
// length, so hasListeners() can skip the scan while the value holds.
std::size_t signatureOf(const GameObject* o) {
    if (!o || o->components().empty())
        return 0;
    return o->components().size() * 31u ^
           reinterpret_cast<std::uintptr_t>(o->components().back().get());
}

// Polygons carry a thin skin in Box2D; the shapes we report leave it out.
float skinOf(const b2Shape* s) {
    return s->GetType() == b2Shape::e_polygon ? s->m_radius : 0.0f;
}

}  // namespace

void Collider2D::describe(TypeBuilder<Collider2D>& t) {
    // Fields are bound to the members, not the setters, so a value written this way does not call
    // shapeChanged().
    t.field("offset", &Collider2D::offset_, "shape centre in the object's space")
        .field("isTrigger", &Collider2D::trigger_, "reports trigger contacts and never pushes")
        .field("friction", &Collider2D::friction_, "0 slides, 1 grips")
        .field("bounciness", &Collider2D::bounciness_, "0 stops, 1 bounces back fully")
        .field("density", &Collider2D::density_, "mass per unit area for computed masses");
}

// Copies the settings only. The body, fixtures, world pointer and slot keep their defaults, so a
// copy starts unbuilt and never shares Box2D objects with its source.
Collider2D::Collider2D(const Collider2D& other)
    : Component(other),
      offset_(other.offset_),
      trigger_(other.trigger_),
      friction_(other.friction_),
      bounciness_(other.bounciness_),
      density_(other.density_) {}

Collider2D::~Collider2D() {
    if (PhysicsWorld* w = PhysicsWorld::tryGet())
        w->forget(this);
    if (world_) {
        // Contacts are dropped while the fixtures still exist; teardown() destroys them next.
        world_->dropContactsOf(this);
        teardown();
    }
}

void Collider2D::onEnable() {
    wanted_ = true;
    PhysicsWorld::get().requestSync(this);
}

void Collider2D::onDisable() {
    wanted_ = false;
    // Uses tryGet() because the world may already be gone when components are switched off.
    if (PhysicsWorld* w = PhysicsWorld::tryGet())
        w->requestSync(this);
}

void Collider2D::onDestroy() {
    wanted_ = false;
    if (PhysicsWorld* w = PhysicsWorld::tryGet())
        w->requestSync(this);
}

void Collider2D::shapeChanged() {
    // Nothing to refresh while unbuilt: the next build reads the current settings anyway.
    if (!body_)
        return;
    dirty_ = true;
    PhysicsWorld::get().requestSync(this);
}

void Collider2D::setOffset(Vector2 offset) {
    offset_ = offset;
    shapeChanged();
}

void Collider2D::setTrigger(bool trigger) {
    if (trigger_ == trigger)
        return;
    trigger_ = trigger;
    shapeChanged();
}

void Collider2D::setMaterial(PhysicsMaterial2D material) {
    friction_ = material.friction;
    bounciness_ = material.bounciness;
    shapeChanged();
}

void Collider2D::setDensity(float density) {
    density_ = density;
    shapeChanged();
}

Rigidbody2D* Collider2D::findBody() const {
    for (const GameObject* o = gameObject(); o; o = o->parent()) {
        for (const auto& c : o->components()) {
            auto* rb = dynamic_cast<Rigidbody2D*>(c.get());
            // A Rigidbody2D without a Box2D body is passed over, so the search goes on to the
            // ancestors and may end in a static collider.
            if (rb && c->alive() && rb->body_)
                return rb;
        }
    }
    return nullptr;
}

void Collider2D::sync() {
    if (!wanted_) {
        // Also when the shapes are already gone (their body left first): the pairs remain.
        if (world_)
            world_->endContactsOf(this, [this] { teardown(); });
        return;
    }
    Rigidbody2D* rb = findBody();
    // Repeated requests cost nothing when the body is the same and no geometry changed. Callers
    // that need a rebuild must set dirty_ first.
    if (body_ && rb == rigidbody_ && !dirty_)
        return;
    // Rebuilt in place: pairs that still touch after the next step carry on without an exit.
    teardown();
    build(rb);
}

// Gives the collider's pose relative to the body, and its world scale. On the body's own object,
// or with no body, the pose is zero. Otherwise the world offset is turned back by the body's
// angle: with the body at (2, 0) turned 90 degrees and the collider at (2, 3), the offset (0, 3)
// becomes (3, 0).
void Collider2D::frameOf(Rigidbody2D* rb, Vector2& position, float& angle, Vector2& scale) const {
    const Transform& t = transform();
    Vector3 s = t.lossyScale();
    scale = {s.x, s.y};
    position = {};
    angle = 0.0f;
    if (!rb || rb->gameObject() == gameObject())
        return;
    Vector2 bodyPos;
    float bodyAngle = 0.0f;
    rb->readTransform(bodyPos, bodyAngle);
    Vector2 d = t.position().xy() - bodyPos;
    float c = std::cos(-bodyAngle), sn = std::sin(-bodyAngle);
    position = {c * d.x - sn * d.y, sn * d.x + c * d.y};
    angle = zAngle(t.rotation()) - bodyAngle;
}

void Collider2D::build(Rigidbody2D* rb) {
    PhysicsWorld& w = PhysicsWorld::get();
    world_ = &w;
    Vector2 position;
    float angle = 0.0f;
    Vector2 scale;
    frameOf(rb, position, angle, scale);
    b2Body* body = nullptr;
    if (rb) {
        body = rb->body_;
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        const Transform& t = transform();
        def.position = toB2(t.position().xy());
        def.angle = zAngle(t.rotation());
        ownBody_ = w.world().CreateBody(&def);
        body = ownBody_;
    }
    b2FixtureDef def;
    def.friction = friction_;
    def.restitution = bounciness_;
    def.density = density_;
    def.isSensor = trigger_;
    // Leads from a fixture back to its collider.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    layer_ = gameObject()->layer();
    ColliderShapeBuilder builder(body, def, offset_, position, angle, scale);
    buildShapes(builder);
    fixtures_ = std::move(builder.fixtures());
    // Logged only when the text changes, so rebuilding with the same bad shape does not repeat it.
    // A good build clears the text, and a later failure is logged again.
    if (builder.error() != lastError_) {
        lastError_ = builder.error();
        if (!lastError_.empty())
            Log::error(fmt::format("{} on '{}': {}", typeName(), gameObject()->name(), lastError_));
    }
    body_ = body;
    rigidbody_ = rb;
    onOtherObject_ = rb && rb->gameObject() != gameObject();
    builtPosition_ = position;
    builtAngle_ = angle;
    builtScale_ = scale;
    dirty_ = false;
    w.add(this);
    // Mass is applied once the new fixtures are on the body, since density may contribute to it.
    if (rb)
        rb->applyMass();
    wakeOverlapping();
}

void Collider2D::wakeOverlapping() const {
    // A shape switched on over a sleeping body would never touch it: sleeping pairs are not
    // updated, so a trigger turned on around a figure standing still would miss it.
    struct Waker final : b2QueryCallback {
        const b2Body* own = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            b2Body* other = f->GetBody();
            if (other != own && other->GetType() != b2_staticBody && !other->IsAwake())
                other->SetAwake(true);
            return true;
        }
    };
    if (!world_ || !body_)
        return;
    Waker waker;
    waker.own = body_;
    for (const b2Fixture* f : fixtures_) {
        // The query compares bounding boxes, so it may also wake bodies that are near but not
        // touching.
        for (int child = 0; child < f->GetShape()->GetChildCount(); ++child)
            world_->world().QueryAABB(&waker, f->GetAABB(child));
    }
}

void Collider2D::teardown() {
    if (!body_ || !world_)
        return;
    if (ownBody_) {
        // Destroying the body destroys its fixtures too; on a shared body they must be removed one
        // by one.
        world_->world().DestroyBody(ownBody_);
    } else {
        for (b2Fixture* f : fixtures_)
            body_->DestroyFixture(f);
    }
    fixtures_.clear();
    ownBody_ = nullptr;
    body_ = nullptr;
    // Kept in a local because the member is cleared before the mass is recomputed without these
    // shapes.
    Rigidbody2D* rb = rigidbody_;
    rigidbody_ = nullptr;
    onOtherObject_ = false;
    world_->remove(this);
    if (rb && rb->body_)
        rb->applyMass();
}

void Collider2D::poll() {
    int layer = gameObject()->layer();
    if (layer != layer_) {
        layer_ = layer;
        // Box2D caches filter decisions per contact; Refilter makes it ask again under the new
        // layer.
        for (b2Fixture* f : fixtures_)
            f->Refilter();
    }
    const Transform& t = gameObject()->transform();  // every step: skip the detached check
    Vector3 s = t.lossyScale();
    if (s.x != builtScale_.x || s.y != builtScale_.y) {
        // Scale is baked into the fixtures, so a change needs a rebuild. Without dirty_, sync()
        // would return early because the body is the same.
        dirty_ = true;
        sync();
        return;
    }
    if (ownBody_) {
        b2Vec2 p = toB2(t.position().xy());
        float a = zAngle(t.rotation());
        if (p != ownBody_->GetPosition() || a != ownBody_->GetAngle()) {
            ownBody_->SetTransform(p, a);
            // A static shape that moved must wake what rests on it, or they would hang.
            for (b2ContactEdge* e = ownBody_->GetContactList(); e; e = e->next)
                e->other->SetAwake(true);
        }
    } else if (onOtherObject_) {
        Vector2 position, scale;
        float angle = 0.0f;
        frameOf(rigidbody_, position, angle, scale);
        // The relative pose is recomputed from world values each time, so rounding makes it
        // jitter. The squared limit 1e-10 stands for a distance of 1e-5; smaller drift does not
        // trigger a rebuild.
        if ((position - builtPosition_).sqrMagnitude() > 1e-10f ||
            std::fabs(angle - builtAngle_) > 1e-5f) {
            dirty_ = true;
            sync();
        }
    }
}

bool Collider2D::hasListeners() const {
    // Asked for every touching pair each step: look once per step.
    const std::uint64_t step = world_ ? world_->stepCount() : 0;
    if (step == listenerStep_)
        return listens_;
    listenerStep_ = step;
    const GameObject* own = gameObject();
    const GameObject* bodyObject = rigidbody_ ? rigidbody_->gameObject() : nullptr;
    // The same object must not be scanned twice.
    if (bodyObject == own)
        bodyObject = nullptr;
    // The multiplier keeps the two objects' parts from being interchangeable. The final 1 makes
    // the result nonzero when both parts are 0, so it differs from the initial signature and the
    // first scan runs.
    std::size_t sig = signatureOf(own) * 1000003u ^ signatureOf(bodyObject) ^ 1u;
    if (sig == listenerSignature_)
        return listens_;
    listenerSignature_ = sig;
    listens_ = false;
    for (const GameObject* o : {own, bodyObject}) {
        if (!o)
            continue;
        for (const auto& c : o->components()) {
            // Counts disabled listeners too: this asks whether a listener is present, not whether
            // it would be called.
            if (dynamic_cast<const ContactListener2D*>(c.get()))
                listens_ = true;
        }
    }
    return listens_;
}

Bounds Collider2D::bounds() const {
    Vector3 at = transform().position();
    if (fixtures_.empty())
        return Bounds(at, Vector3::zero());
    b2AABB box;
    box.lowerBound.SetZero();
    box.upperBound.SetZero();
    bool first = true;
    for (const b2Fixture* f : fixtures_) {
        const b2Shape* shape = f->GetShape();
        float skin = skinOf(shape);
        for (int32 i = 0; i < shape->GetChildCount(); ++i) {
            b2AABB a;
            shape->ComputeAABB(&a, body_->GetTransform(), i);
            // ComputeAABB grows a polygon by its radius, so it is shrunk back: with a skin of
            // 0.01, a unit box at the origin goes from ±0.51 to ±0.5.
            a.lowerBound += b2Vec2(skin, skin);
            a.upperBound -= b2Vec2(skin, skin);
            // The first box replaces the zero one; combining with it would stretch the bounds to
            // the world origin.
            if (first) {
                box = a;
                first = false;
            } else {
                box.Combine(a);
            }
        }
    }
    Bounds b;
    b.setMinMax({box.lowerBound.x, box.lowerBound.y, at.z},
                {box.upperBound.x, box.upperBound.y, at.z});
    return b;
}

// Measures from p, as a shape of radius 0, to each child shape and keeps the nearest result.
// Without fixtures it returns p.
Vector2 Collider2D::closestPoint(Vector2 p) const {
    if (fixtures_.empty())
        return p;
    b2Vec2 point = toB2(p);
    b2DistanceProxy pointProxy;
    pointProxy.Set(&point, 1, 0.0f);
    float best = std::numeric_limits<float>::max();
    Vector2 result = p;
    for (const b2Fixture* f : fixtures_) {
        const b2Shape* shape = f->GetShape();
        for (int32 i = 0; i < shape->GetChildCount(); ++i) {
            b2DistanceInput in;
            in.proxyA.Set(shape, i);
            // With useRadii on, a circle's radius has to count but a polygon's skin must not, so
            // only the skin is taken off.
            in.proxyA.m_radius -= skinOf(shape);
            in.proxyB = pointProxy;
            in.transformA = body_->GetTransform();
            in.transformB.SetIdentity();
            in.useRadii = true;
            b2SimplexCache cache;
            // An empty cache makes b2Distance start afresh instead of reading an uninitialised
            // simplex.
            cache.count = 0;
            b2DistanceOutput out;
            b2Distance(&out, &cache, &in);
            if (out.distance <= 0.0f)
                return p;
            if (out.distance < best) {
                best = out.distance;
                result = fromB2(out.pointA);
            }
        }
    }
    return result;
}

// Chain and edge shapes have no interior, so Box2D's TestPoint is false for them even when p lies
// within a closed outline.
bool Collider2D::overlapPoint(Vector2 p) const {
    for (const b2Fixture* f : fixtures_) {
        if (f->TestPoint(toB2(p)))
            return true;
    }
    return false;
}

}  // namespace engine
