/*
 * Owns the Box2D world and runs its fixed step: component state is pushed into bodies, the world
 * is stepped, results are pulled back, and changes in touching collider pairs go out as enter,
 * stay and exit callbacks. pairs_ holds the touching pairs of the last step, sorted by instance
 * id, and is merged with the fresh list to find what changed. While callbacks run, sync requests
 * from components are queued and carried out after the events are delivered. Components register
 * in lists that remember each one's slot, and the destructor cuts their links to the world. A
 * layer matrix decides which colliders may meet.
 */
#include "engine/physics/physics_world.hpp"

#include <algorithm>

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/layers.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/area_effector2d.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/contact_listener2d.hpp"
#include "engine/physics/joint2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/util/debug_draw.hpp"

namespace engine {
namespace {

// Its address keys the world among the Application's extensions.
const char kExtensionKey = 0;

// Tells runDeferred() which type to cast a queued target back to; a new kind needs its own case
// there, as the default branch takes the target for a joint.
enum DeferredKind { kBody = 0, kCollider = 1, kJoint = 2 };

Color toColor(const b2Color& c) {
    return Color{c.r, c.g, c.b, c.a};
}

// Box2D's debug shapes as debug lines for this frame.
class LineDrawer final : public b2Draw {
public:
    void DrawPolygon(const b2Vec2* v, int32 n, const b2Color& c) override {
        for (int32 i = 0; i < n; ++i)
            DebugDraw::line(Vector3(fromB2(v[i])), Vector3(fromB2(v[(i + 1) % n])), toColor(c));
    }
    void DrawSolidPolygon(const b2Vec2* v, int32 n, const b2Color& c) override {
        DrawPolygon(v, n, c);
    }
    void DrawCircle(const b2Vec2& centre, float radius, const b2Color& c) override {
        constexpr int kSegments = 16;
        for (int i = 0; i < kSegments; ++i) {
            float a0 = 6.2831853f * static_cast<float>(i) / kSegments;
            float a1 = 6.2831853f * static_cast<float>(i + 1) / kSegments;
            DebugDraw::line({centre.x + radius * std::cos(a0), centre.y + radius * std::sin(a0), 0},
                            {centre.x + radius * std::cos(a1), centre.y + radius * std::sin(a1), 0},
                            toColor(c));
        }
    }
    void DrawSolidCircle(const b2Vec2& centre, float radius, const b2Vec2& axis,
                         const b2Color& c) override {
        DrawCircle(centre, radius, c);
        DrawSegment(centre, centre + radius * axis, c);
    }
    void DrawSegment(const b2Vec2& a, const b2Vec2& b, const b2Color& c) override {
        DebugDraw::line(Vector3(fromB2(a)), Vector3(fromB2(b)), toColor(c));
    }
    void DrawTransform(const b2Transform&) override {}
    void DrawPoint(const b2Vec2& p, float size, const b2Color& c) override {
        float h = size * 0.01f;
        DrawSegment({p.x - h, p.y}, {p.x + h, p.y}, c);
        DrawSegment({p.x, p.y - h}, {p.x, p.y + h}, c);
    }
};

// The per-body passes of a step chase pointers into objects spread over the heap; at a few
// thousand bodies they would mostly wait on memory. Each item's own lines are asked for this
// far ahead, and what they point at half as far.
constexpr std::size_t kPrefetchAhead = 12;

inline void prefetch(const void* p) {
    __builtin_prefetch(p);
}
// For lines the pass writes: fetched ready to be modified.
inline void prefetchForWrite(const void* p) {
    __builtin_prefetch(p, 1);
}

// Runs fn over items in order, with warmSelf and warmPointees issuing the prefetches.
template <class T, class Self, class Pointees, class Fn>
void forEachWarm(const std::vector<T*>& items, Self&& warmSelf, Pointees&& warmPointees, Fn&& fn) {
    // In round 10 the loop asks for item 22 itself and for what item 16 points at; item 16 was
    // asked for in round 4, so its pointers can be read cheaply. The size is taken once, so fn
    // must not add to or remove from the list.
    const std::size_t n = items.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + kPrefetchAhead < n)
            warmSelf(items[i + kPrefetchAhead]);
        if (i + kPrefetchAhead / 2 < n)
            warmPointees(items[i + kPrefetchAhead / 2]);
        fn(items[i]);
    }
}

// Orders by first id, then second: (1, 9) comes before (2, 3). The merge in step() works only
// while this is also the order collectPairs() sorts by.
bool pairLess(std::uint64_t a1, std::uint64_t b1, std::uint64_t a2, std::uint64_t b2) {
    return a1 < a2 || (a1 == a2 && b1 < b2);
}

}  // namespace

// A slot of 0 or more means the item is already listed, so adding twice does nothing.
template <class T>
void PhysicsWorld::addTo(std::vector<T*>& list, T* item) {
    if (item->worldSlot_ >= 0)
        return;
    item->worldSlot_ = static_cast<int>(list.size());
    list.push_back(item);
}

// Removes in constant time by moving the last item into the gap, so the lists have no lasting
// order. The item's slot is cleared at the very end: when it is itself the last one, the lines
// before write its old slot back into it.
template <class T>
void PhysicsWorld::removeFrom(std::vector<T*>& list, T* item) {
    int slot = item->worldSlot_;
    if (slot < 0 || static_cast<std::size_t>(slot) >= list.size() ||
        list[static_cast<std::size_t>(slot)] != item)
        return;
    list[static_cast<std::size_t>(slot)] = list.back();
    list[static_cast<std::size_t>(slot)]->worldSlot_ = slot;
    list.pop_back();
    item->worldSlot_ = -1;
}

PhysicsWorld::PhysicsWorld(Application& app) : app_(app), world_(b2Vec2(0.0f, -9.81f)) {
    world_.SetContactFilter(this);
    world_.SetContactListener(this);
    world_.SetDestructionListener(this);
    b2BodyDef def;
    ground_ = world_.CreateBody(&def);
    resetMatrix();
    stepTime_ = Time::fixedDeltaTime();
    stepHook_ = FrameHook(app, AppPhase::PhysicsStep, [this] { step(stepTime_); });
    drawHook_ = FrameHook(app, AppPhase::PostLate, [this] {
        if (DebugDraw::enabled())
            drawDebug();
    });
}

// Detaches the callbacks first and then resets the components by hand, since destroying world_
// afterwards frees bodies, fixtures and joints without telling their owners. A slot of -1 is what
// marks a component as unlisted.
PhysicsWorld::~PhysicsWorld() {
    world_.SetDestructionListener(nullptr);
    world_.SetContactListener(nullptr);
    world_.SetContactFilter(nullptr);
    // Components that outlive the world must not reach into it.
    for (Rigidbody2D* b : bodies_) {
        b->body_ = nullptr;
        b->world_ = nullptr;
        b->worldSlot_ = -1;
    }
    for (Collider2D* c : colliders_) {
        c->fixtures_.clear();
        c->body_ = nullptr;
        c->ownBody_ = nullptr;
        c->rigidbody_ = nullptr;
        c->onOtherObject_ = false;
        c->world_ = nullptr;
        c->worldSlot_ = -1;
    }
    for (Joint2D* j : joints_) {
        j->joint_ = nullptr;
        j->world_ = nullptr;
        j->worldSlot_ = -1;
    }
    for (AreaEffector2D* e : effectors_)
        e->worldSlot_ = -1;
}

// The world is made on first use for the current Application, which then holds it. It becomes
// findable only after its constructor has returned, so code run by the constructor must not call
// get(), or it would start a second world.
PhysicsWorld& PhysicsWorld::get() {
    Application& app = Application::current();
    if (void* e = app.extension(&kExtensionKey))
        return *static_cast<PhysicsWorld*>(e);
    auto world = std::make_shared<PhysicsWorld>(app);
    PhysicsWorld* raw = world.get();
    app.setExtension(&kExtensionKey, std::move(world));
    return *raw;
}

PhysicsWorld* PhysicsWorld::tryGet() {
    Application* app = Application::tryCurrent();
    return app ? static_cast<PhysicsWorld*>(app->extension(&kExtensionKey)) : nullptr;
}

void PhysicsWorld::add(Rigidbody2D* b) {
    addTo(bodies_, b);
}
void PhysicsWorld::remove(Rigidbody2D* b) {
    removeFrom(bodies_, b);
}
void PhysicsWorld::add(Collider2D* c) {
    addTo(colliders_, c);
}
void PhysicsWorld::remove(Collider2D* c) {
    removeFrom(colliders_, c);
}
void PhysicsWorld::add(Joint2D* j) {
    addTo(joints_, j);
}
void PhysicsWorld::remove(Joint2D* j) {
    removeFrom(joints_, j);
}
void PhysicsWorld::add(AreaEffector2D* e) {
    addTo(effectors_, e);
}
void PhysicsWorld::remove(AreaEffector2D* e) {
    removeFrom(effectors_, e);
}

// Callbacks may ask for changes while events are still to be delivered, so during a dispatch the
// request waits in deferred_; otherwise it runs at once. The same rule holds for colliders and
// joints below.
void PhysicsWorld::requestSync(Rigidbody2D* b) {
    if (dispatching_ > 0) {
        deferred_.push_back({b, kBody});
        return;
    }
    b->sync();
}

void PhysicsWorld::requestSync(Collider2D* c) {
    if (dispatching_ > 0) {
        deferred_.push_back({c, kCollider});
        return;
    }
    c->sync();
}

void PhysicsWorld::requestSync(Joint2D* j) {
    if (dispatching_ > 0) {
        deferred_.push_back({j, kJoint});
        return;
    }
    j->sync();
}

// The queue holds plain pointers, so an object's waiting entries are dropped here; it may be
// queued several times, and all matches go.
void PhysicsWorld::forget(const Object* o) {
    std::erase_if(deferred_, [o](const Deferred& d) { return d.target == o; });
}

void PhysicsWorld::runDeferred() {
    // Each sync may deliver exits whose callbacks ask for more; those queue up behind.
    while (!deferred_.empty()) {
        std::vector<Deferred> batch;
        batch.swap(deferred_);
        for (const Deferred& d : batch) {
            switch (d.kind) {
                case kBody:
                    static_cast<Rigidbody2D*>(d.target)->sync();
                    break;
                case kCollider:
                    static_cast<Collider2D*>(d.target)->sync();
                    break;
                default:
                    static_cast<Joint2D*>(d.target)->sync();
                    break;
            }
        }
    }
}

// Gives each joint without a Box2D joint another try. The loop runs over a copy, so a sync may
// change joints_ meanwhile.
void PhysicsWorld::syncJoints() {
    auto joints = joints_;
    for (Joint2D* j : joints) {
        if (!j->joint_)
            requestSync(j);
    }
}

// Closes the collider's pairs without waiting for a step. The pairs leave pairs_ first, then
// `between` runs, and only then the exit callbacks, so callbacks find the work of `between` done
// and step() will not report the same exits again.
void PhysicsWorld::endContactsOf(Collider2D* c, const std::function<void()>& between) {
    std::vector<Event> exits;
    std::erase_if(pairs_, [&](const Pair& p) {
        if (p.a != c && p.b != c)
            return false;
        Event e{EventKind::Exit, p.trigger, p.a, p.b, {}};
        e.data.collider = p.a;
        e.data.otherCollider = p.b;
        exits.push_back(std::move(e));
        return true;
    });
    if (between)
        between();
    if (!exits.empty())
        dispatch(exits);
}

void PhysicsWorld::dropContactsOf(Collider2D* c) {
    std::erase_if(pairs_, [c](const Pair& p) { return p.a == c || p.b == c; });
}

void PhysicsWorld::resetMatrix() {
    matrix_.fill(0xFFFFFFFFu);
    // -2 marks the cached index as stale, so that refreshMatrix() does not stop at its early
    // return. setLayersCollide() does the same.
    noCollisionLayer_ = -2;
    refreshMatrix();
}

// Both halves of the matrix are written, which keeps it symmetric: for layers 3 and 5, bit 5 of
// row 3 and bit 3 of row 5 change together.
void PhysicsWorld::setLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount)
        return;
    auto ia = static_cast<std::size_t>(a), ib = static_cast<std::size_t>(b);
    if (collide) {
        matrix_[ia] |= 1u << ib;
        matrix_[ib] |= 1u << ia;
    } else {
        matrix_[ia] &= ~(1u << ib);
        matrix_[ib] &= ~(1u << ia);
    }
    noCollisionLayer_ = -2;
    refreshMatrix();
}

// matrix_ keeps what was asked for, effective_ what is used: a copy with the row and column of the
// no-collision layer cleared. Keeping them apart brings the old settings back when that layer
// changes. Existing contacts are refiltered only if the result differs, since that touches every
// collider's fixtures.
void PhysicsWorld::refreshMatrix() {
    const int nc = Layers::noCollisionLayer();
    if (nc == noCollisionLayer_)
        return;
    noCollisionLayer_ = nc;
    auto before = effective_;
    effective_ = matrix_;
    if (nc >= 0) {
        effective_[static_cast<std::size_t>(nc)] = 0;
        for (auto& row : effective_)
            row &= ~(1u << nc);
    }
    if (before != effective_)
        refilterAll();
}

void PhysicsWorld::refilterAll() {
    for (Collider2D* c : colliders_) {
        for (b2Fixture* f : c->fixtures_)
            f->Refilter();
    }
}

// Box2D asks this before it makes a contact. Fixtures that belong to no collider are let through
// whatever the matrix says.
bool PhysicsWorld::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    const Collider2D* a = colliderOf(fa);
    const Collider2D* b = colliderOf(fb);
    if (!a || !b)
        return true;
    return layersCollide(a->layer_, b->layer_);
}

void PhysicsWorld::BeginContact(b2Contact* contact) {
    // Kept for the enter callback: after the step the impact is already resolved.
    b2Body* ba = contact->GetFixtureA()->GetBody();
    b2Body* bb = contact->GetFixtureB()->GetBody();
    // The value is fixture A's velocity minus B's, a sign that fillCollision() relies on.
    begun_.emplace_back(contact, ba->GetLinearVelocity() - bb->GetLinearVelocity());
    contactsChanged_ = true;
}

// Box2D destroys a body's joints along with the body and calls this for each. Clearing joint_
// keeps the component from using a freed joint, and lets syncJoints() see that it needs a new one.
void PhysicsWorld::SayGoodbye(b2Joint* joint) {
    if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer))
        j->joint_ = nullptr;
}

// What push() / pull() / poll() read, for forEachWarm.
void PhysicsWorld::warmBody(const Rigidbody2D* b) {
    prefetchForWrite(&b->body_);
    prefetchForWrite(&b->currentPosition_);
    prefetchForWrite(&b->carryVelocity_);
}

void PhysicsWorld::warmBodyTransform(const Rigidbody2D* b) {
    const char* at = reinterpret_cast<const char*>(b->pose_);
    prefetchForWrite(at);
    prefetchForWrite(at + sizeof(Transform) / 2);
}

void PhysicsWorld::warmBodyPose(const Rigidbody2D* b) {
    warmBodyTransform(b);
    if (const b2Body* body = b->body_) {
        prefetch(&body->GetTransform());
        prefetch(&body->GetLinearVelocity());
    }
}

void PhysicsWorld::warmCollider(const Collider2D* c) {
    prefetch(static_cast<const Component*>(c));
    prefetch(&c->ownBody_);
    prefetch(&c->builtScale_);
}

void PhysicsWorld::warmColliderPointees(const Collider2D* c) {
    const GameObject* o = c->gameObject();
    const char* at = reinterpret_cast<const char*>(&o->transform());
    prefetch(at);
    prefetch(at + sizeof(Transform) / 2);
}

void PhysicsWorld::prepare(float dt) {
    refreshMatrix();
    // Carriers first, so that riders see this step's platform moves.
    nested_.clear();
    forEachWarm(bodies_, warmBody, warmBodyTransform, [&](Rigidbody2D* b) {
        b->findCarrier();
        if (b->nested_)
            nested_.push_back(b);
        else
            b->push(dt);
    });
    // Outer bodies are pushed before those nested in them, depth 1 before depth 2; the sort is
    // stable, so bodies of equal depth keep their order in bodies_. step() later walks nested_ in
    // this order too.
    std::stable_sort(
        nested_.begin(), nested_.end(),
        [](const Rigidbody2D* a, const Rigidbody2D* b) { return a->depth_ < b->depth_; });
    for (Rigidbody2D* b : nested_)
        b->push(dt);
    // A collider may rebuild itself here, which reorders the list.
    scratchColliders_ = colliders_;
    // The loop runs over the copy; a slot below 0 shows that an earlier poll took the collider out
    // of the world, so it is passed over.
    forEachWarm(scratchColliders_, warmCollider, warmColliderPointees, [](Collider2D* c) {
        if (c->worldSlot_ >= 0)
            c->poll();
    });
    applyEffectors();
}

// Works from pairs_, so from the contacts found before this step. For each effector it looks for
// pairs in which a trigger on its own object meets a solid collider on a dynamic body.
void PhysicsWorld::applyEffectors() {
    if (effectors_.empty())
        return;
    std::vector<b2Body*> pushed;
    for (AreaEffector2D* e : effectors_) {
        if (!e->isActiveAndEnabled())
            continue;
        const GameObject* owner = e->gameObject();
        b2Vec2 force = toB2(e->worldForce());
        pushed.clear();
        for (const Pair& p : pairs_) {
            if (!p.trigger)
                continue;
            Collider2D* other = nullptr;
            Collider2D* mine = nullptr;
            if (p.a->gameObject() == owner) {
                mine = p.a;
                other = p.b;
            } else if (p.b->gameObject() == owner) {
                mine = p.b;
                other = p.a;
            }
            if (!other || !mine->isTrigger() || other->isTrigger() || !other->body_)
                continue;
            if (!Layers::inMask(other->layer_, e->colliderMask()))
                continue;
            b2Body* body = other->body_;
            // One body may touch through several colliders; `pushed` makes sure each effector adds
            // its force once, so a body with two colliders inside the area is not pushed twice as
            // hard.
            if (body->GetType() != b2_dynamicBody ||
                std::find(pushed.begin(), pushed.end(), body) != pushed.end())
                continue;
            pushed.push_back(body);
            body->ApplyForceToCenter(force, true);
        }
    }
}

void PhysicsWorld::step(float dt) {
    stepTime_ = dt;
    prepare(dt);
    // Cleared right before the Step so that it holds contacts begun in this step alone; older
    // contacts may have been freed, and a new one can get the same address.
    begun_.clear();
    world_.Step(dt, 8, 3);
    ++steps_;

    forEachWarm(bodies_, warmBody, warmBodyPose, [](Rigidbody2D* b) { b->pull(); });
    // Parents were written above, moving their children's transforms: put the children back
    // where their bodies are, outermost first.
    for (Rigidbody2D* b : nested_) {
        if (b->body_)
            b->writeBack();
    }

    // Stay events are built only for pairs with a listener on one side, as they would otherwise be
    // made for every touching pair in every step.
    const bool anyListeners = ContactListener2D::liveCount() > 0;
    std::vector<Event> events;
    if (!contactsChanged_) {
        // The usual step: nothing started or stopped touching, so only stays are due.
        if (anyListeners) {
            for (const Pair& p : pairs_) {
                if (p.a->hasListeners() || p.b->hasListeners()) {
                    Event e{EventKind::Stay, p.trigger, p.a, p.b, {}};
                    fillCollision(e, p, false);
                    events.push_back(std::move(e));
                }
            }
        }
    } else {
        contactsChanged_ = false;
        collectPairs(scratch_);
        std::size_t i = 0, j = 0;
        auto exitOf = [&](const Pair& p) {
            Event e{EventKind::Exit, p.trigger, p.a, p.b, {}};
            e.data.collider = p.a;
            e.data.otherCollider = p.b;
            events.push_back(std::move(e));
        };
        auto enterOf = [&](const Pair& p) {
            Event e{EventKind::Enter, p.trigger, p.a, p.b, {}};
            fillCollision(e, p, true);
            events.push_back(std::move(e));
        };
        // Merges two lists sorted by the same key. Old (1, 2), (3, 4) and new (1, 2), (2, 5) give
        // a stay for (1, 2), an enter for (2, 5) and an exit for (3, 4).
        while (i < pairs_.size() || j < scratch_.size()) {
            if (j >= scratch_.size() ||
                (i < pairs_.size() &&
                 pairLess(pairs_[i].idA, pairs_[i].idB, scratch_[j].idA, scratch_[j].idB))) {
                exitOf(pairs_[i++]);
            } else if (i >= pairs_.size() ||
                       pairLess(scratch_[j].idA, scratch_[j].idB, pairs_[i].idA, pairs_[i].idB)) {
                enterOf(scratch_[j++]);
            } else {
                const Pair& now = scratch_[j];
                // A pair that turned from trigger to solid or back ends as the one kind and starts
                // as the other, so listeners get matching enters and exits.
                if (pairs_[i].trigger != now.trigger) {
                    exitOf(pairs_[i]);
                    enterOf(now);
                } else if (anyListeners && (now.a->hasListeners() || now.b->hasListeners())) {
                    Event e{EventKind::Stay, now.trigger, now.a, now.b, {}};
                    fillCollision(e, now, false);
                    events.push_back(std::move(e));
                }
                ++i;
                ++j;
            }
        }
        pairs_.swap(scratch_);
    }
    if (!events.empty())
        dispatch(events);

    // After a callback changed the world the recorded contacts may be gone: skip a frame.
    if (DebugDraw::enabled() && !contactsChanged_) {
        for (const Pair& p : pairs_) {
            if (p.trigger || !p.contact)
                continue;
            b2WorldManifold wm;
            p.contact->GetWorldManifold(&wm);
            for (int32 k = 0; k < p.contact->GetManifold()->pointCount; ++k) {
                Vector3 at(fromB2(wm.points[k]));
                DebugDraw::ray(at, Vector3(fromB2(wm.normal)) * 0.3f, Color{1.0f, 0.3f, 0.3f, 1.0f},
                               dt);
            }
        }
    }
}

void PhysicsWorld::collectPairs(std::vector<Pair>& out) {
    out.clear();
    for (b2Contact* c = world_.GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching() || !c->IsEnabled())
            continue;
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        Collider2D* a = colliderOf(fa);
        Collider2D* b = colliderOf(fb);
        if (!a || !b || a == b)
            continue;
        // The lower id goes first, so a pair has one key whichever way round Box2D holds its
        // fixtures. After a swap, a no longer owns fixture A, which is why fillCollision() checks.
        std::uint64_t ia = a->instanceId(), ib = b->instanceId();
        if (ia > ib) {
            std::swap(a, b);
            std::swap(ia, ib);
        }
        out.push_back({ia, ib, a, b, fa->IsSensor() || fb->IsSensor(), c});
    }
    std::sort(out.begin(), out.end(),
              [](const Pair& x, const Pair& y) { return pairLess(x.idA, x.idB, y.idA, y.idB); });
    // One record per collider pair, however many shapes touch.
    out.erase(
        std::unique(out.begin(), out.end(),
                    [](const Pair& x, const Pair& y) { return x.idA == y.idA && x.idB == y.idB; }),
        out.end());
}

// Fills the event as seen by p.a; deliver() turns it round for p.b. Triggers get no points or
// velocity.
void PhysicsWorld::fillCollision(Event& e, const Pair& p, bool enter) const {
    Collision2D& d = e.data;
    d.collider = p.a;
    d.rigidbody = p.a->attachedRigidbody();
    d.otherCollider = p.b;
    d.gameObject = p.b->gameObject();
    d.transform = &p.b->transform();
    d.otherRigidbody = p.b->attachedRigidbody();
    if (p.trigger || !p.contact)
        return;
    b2Contact* c = p.contact;
    // Box2D's normal points from its fixture A to B; ours points at the receiver (a).
    const bool aIsFixtureA = colliderOf(c->GetFixtureA()) == p.a;
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    b2Vec2 n = aIsFixtureA ? -wm.normal : wm.normal;
    int count = std::min<int>(c->GetManifold()->pointCount, Collision2D::kMaxPoints);
    for (int k = 0; k < count; ++k) {
        auto& cp = d.points[static_cast<std::size_t>(k)];
        cp.point = fromB2(wm.points[k]);
        cp.normal = fromB2(n);
        cp.separation = wm.separations[k];
    }
    d.pointCount = count;
    b2Vec2 rel;
    bool found = false;
    // For an enter the velocity recorded in BeginContact() is looked up; it is that of the bodies'
    // centres of mass. Stays, and enters with no record, take the present velocity at the first
    // contact point instead, which includes the bodies' spin.
    if (enter) {
        for (const auto& [contact, v] : begun_) {
            if (contact == c) {
                rel = v;
                found = true;
                break;
            }
        }
    }
    if (!found) {
        b2Body* ba = c->GetFixtureA()->GetBody();
        b2Body* bb = c->GetFixtureB()->GetBody();
        b2Vec2 at = count > 0 ? wm.points[0] : ba->GetWorldCenter();
        rel = ba->GetLinearVelocityFromWorldPoint(at) - bb->GetLinearVelocityFromWorldPoint(at);
    }
    d.relativeVelocity = fromB2(aIsFixtureA ? rel : -rel);
}

// Sends each event to side a, then to side b. The counter is still above 0 while runDeferred()
// works, so requests made there are queued for its loop, and exits dispatched from inside do not
// start a second run.
void PhysicsWorld::dispatch(std::vector<Event>& events) {
    ++dispatching_;
    for (const Event& e : events) {
        deliver(e, true);
        deliver(e, false);
    }
    if (dispatching_ == 1)
        runDeferred();
    --dispatching_;
}

void PhysicsWorld::deliver(const Event& e, bool fromA) {
    Collider2D* self = fromA ? e.a.tryGet() : e.b.tryGet();
    const Ref<Collider2D>& otherRef = fromA ? e.b : e.a;
    Collider2D* other = otherRef.tryGet();
    // An exit still reaches the survivor when the other side was destroyed in this frame.
    if (!other && e.kind == EventKind::Exit && otherRef.lifeline())
        other = fromA ? e.data.otherCollider : e.data.collider;
    if (!self || !other)
        return;
    Collision2D data = e.data;
    // Everything but points and velocity is set again, with the receiver as `collider` and from
    // the present attachments, which may have changed since the event was built.
    data.collider = self;
    data.rigidbody = self->attachedRigidbody();
    data.otherCollider = other;
    data.otherRigidbody = other->attachedRigidbody();
    data.gameObject = other->gameObject();
    data.transform = &other->transform();
    // Points and velocity were filled from a's side, so b sees both reversed.
    if (!fromA) {
        for (auto& p : data.points)
            p.normal = -p.normal;
        data.relativeVelocity = -data.relativeVelocity;
    }
    // The receivers are the collider's own object and, if its body sits on another one, that
    // object too; the comparison keeps an object from being told twice.
    GameObject* targets[2] = {self->gameObject(), nullptr};
    if (Rigidbody2D* rb = self->attachedRigidbody(); rb && rb->gameObject() != targets[0])
        targets[1] = rb->gameObject();
    for (GameObject* target : targets) {
        if (!target)
            continue;
        // A snapshot of references, since a callback may add or destroy components while the list
        // is walked.
        std::vector<Ref<Component>> listeners;
        for (const auto& c : target->components()) {
            if (c->alive() && dynamic_cast<ContactListener2D*>(c.get()))
                listeners.emplace_back(c.get());
        }
        for (const auto& ref : listeners) {
            Component* c = ref.tryGet();
            if (!c || !c->isActiveAndEnabled())
                continue;
            // The other side may be gone after an earlier callback.
            if (!(fromA ? e.a : e.b) || (e.kind != EventKind::Exit && !otherRef))
                return;
            auto* l = dynamic_cast<ContactListener2D*>(c);
            switch (e.kind) {
                case EventKind::Enter:
                    if (e.trigger)
                        invokeGuarded(*c, "onTriggerEnter2D", [&] { l->onTriggerEnter2D(*other); });
                    else
                        invokeGuarded(*c, "onCollisionEnter2D",
                                      [&] { l->onCollisionEnter2D(data); });
                    break;
                case EventKind::Stay:
                    if (e.trigger)
                        invokeGuarded(*c, "onTriggerStay2D", [&] { l->onTriggerStay2D(*other); });
                    else
                        invokeGuarded(*c, "onCollisionStay2D", [&] { l->onCollisionStay2D(data); });
                    break;
                case EventKind::Exit:
                    if (e.trigger)
                        invokeGuarded(*c, "onTriggerExit2D", [&] { l->onTriggerExit2D(*other); });
                    else
                        invokeGuarded(*c, "onCollisionExit2D", [&] { l->onCollisionExit2D(data); });
                    break;
            }
        }
    }
}

void PhysicsWorld::drawDebug() {
    // The drawer lives on the stack, so the world must let go of it before this method returns.
    // The flags ask for shapes and joints only, which leaves DrawTransform() with nothing to do.
    LineDrawer drawer;
    drawer.SetFlags(b2Draw::e_shapeBit | b2Draw::e_jointBit);
    world_.SetDebugDraw(&drawer);
    world_.DebugDraw();
    world_.SetDebugDraw(nullptr);
}

}  // namespace engine
