/*
 * Answers ray, box-sweep and overlap queries against the Box2D world held by PhysicsWorld, and
 * passes gravity and layer settings on to it. The queries ask Box2D for fixtures whose bounding
 * boxes meet an area, drop those that accepted() refuses and test the rest exactly; rays also use
 * Box2D's own ray cast. Raw results may name a collider several times, so settle() sorts and thins
 * them before they are returned. The ray code reuses buffers kept per thread, so results are
 * copied out before the next ray. configure() checks all its input before it changes layers,
 * matrix or gravity.
 */
#include "engine/physics/physics2d.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/game_object.hpp"
#include "engine/core/layers.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/util/debug_draw.hpp"

namespace engine {
namespace {

// Shapes closer than this count as touching.
constexpr float kTouch = 1e-5f;

const Color kHitColour{0.2f, 1.0f, 0.2f, 1.0f};
const Color kMissColour{1.0f, 0.25f, 0.25f, 1.0f};

// The filter shared by the ray, box and overlap queries; null means skip the fixture. The layer is
// read from the game object at query time, so a query sees a layer change at once.
Collider2D* accepted(const b2Fixture* f, std::uint32_t mask) {
    Collider2D* c = colliderOf(f);
    if (!c || !c->isLive() || !c->isActiveAndEnabled())
        return nullptr;
    return Layers::inMask(c->gameObject()->layer(), mask) ? c : nullptr;
}

// Box2D gives polygons a thin skin through m_radius, which would make boxes seem to touch before
// their outlines meet. A circle's m_radius is its real size and must stay, so shapes other than
// polygons give 0.
float skinOf(const b2Shape* s) {
    return s->GetType() == b2Shape::e_polygon ? s->m_radius : 0.0f;
}

// Turns a caller's distance into a finite length from 0 to kMaxDistance. The comparison is negated
// so that NaN, which fails the >= test, ends up at 0 together with negative values; infinity
// becomes kMaxDistance, which keeps the ray's end point computable.
float clampDistance(float distance) {
    if (!(distance >= 0.0f))
        return 0.0f;
    return std::min(distance, Physics2D::kMaxDistance);
}

// Nearest first, one record per collider (its nearest), ties in creation order. In place, so a
// caster that reuses its buffer allocates nothing once it has grown.
void settle(std::vector<RaycastHit2D>& hits) {
    std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (a.distance != b.distance)
            return a.distance < b.distance;
        return a.collider->instanceId() < b.collider->instanceId();
    });
    // `kept` is the end of the part already thinned. With the list sorted, the first record met
    // for a collider is its nearest: A at 1, B at 2, A at 3 becomes A at 1, B at 2. `kept` never
    // runs ahead of `it`, so no unread record is overwritten.
    auto kept = hits.begin();
    for (auto it = hits.begin(); it != hits.end(); ++it) {
        if (std::none_of(hits.begin(), kept,
                         [&](const RaycastHit2D& u) { return u.collider == it->collider; }))
            *kept++ = *it;
    }
    hits.erase(kept, hits.end());
}

// Sorting by instance id rather than address gives an order that does not depend on where the
// colliders were allocated. It also puts repeats of one collider side by side, which std::unique
// needs.
void settle(std::vector<Collider2D*>& found) {
    std::sort(found.begin(), found.end(), [](const Collider2D* a, const Collider2D* b) {
        return a->instanceId() < b->instanceId();
    });
    found.erase(std::unique(found.begin(), found.end()), found.end());
}

// Gathers what Box2D's broad phase reports for an area; returning true keeps the query going. The
// boxes there are padded, so the list holds candidates only, and a fixture with several child
// shapes, such as a chain, can appear once per child.
class FixtureCollector final : public b2QueryCallback {
public:
    bool ReportFixture(b2Fixture* f) override {
        fixtures.push_back(f);
        return true;
    }
    std::vector<b2Fixture*> fixtures;
};

std::vector<b2Fixture*> query(const b2AABB& box) {
    FixtureCollector q;
    PhysicsWorld::get().world().QueryAABB(&q, box);
    return std::move(q.fixtures);
}

// The fixtures around a ray's start, into a buffer kept for the thread's later rays.
const std::vector<b2Fixture*>& queryScratch(const b2AABB& box) {
    // The returned reference stays good only until this thread's next call, which clears the same
    // buffer, so a loop over it must not start another ray.
    thread_local FixtureCollector q;
    q.fixtures.clear();
    PhysicsWorld::get().world().QueryAABB(&q, box);
    return q.fixtures;
}

// Collects the accepted fixtures along a ray, in whatever order Box2D finds them. The return value
// steers the cast: -1 ignores the fixture, 1 goes on with the ray at full length. Returning the
// fraction would shorten the ray and lose the hits behind, which raycastAll() needs.
class RayCollector final : public b2RayCastCallback {
public:
    RayCollector(std::uint32_t mask, float length, std::vector<RaycastHit2D>& into)
        : hits(into), mask_(mask), length_(length) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        Collider2D* c = accepted(f, mask_);
        if (!c)
            return -1.0f;
        hits.push_back({fromB2(point), fromB2(normal), fraction * length_, fraction, c});
        return 1.0f;
    }
    std::vector<RaycastHit2D>& hits;

private:
    std::uint32_t mask_;
    float length_;
};

// Fills `hits` (cleared first). Ray queries run every physics step for every beam, so the buffers
// they use are kept and only grow.
void castRayInto(std::vector<RaycastHit2D>& hits, Vector2 origin, Vector2 direction, float distance,
                 std::uint32_t mask) {
    distance = clampDistance(distance);
    float len = direction.magnitude();
    // Below this length the direction counts as zero and d stays (0, 0). The cast is then skipped,
    // as Box2D requires a ray of non-zero length, and only colliders around the origin are
    // reported.
    Vector2 d = len > 1e-8f ? direction / len : Vector2{};
    RayCollector rays(mask, distance, hits);
    hits.clear();
    // Box2D's ray cast ignores shapes around its start; those are ours to report at 0.
    b2Vec2 o = toB2(origin);
    b2AABB at;
    at.lowerBound = o - b2Vec2(kTouch, kTouch);
    at.upperBound = o + b2Vec2(kTouch, kTouch);
    for (b2Fixture* f : queryScratch(at)) {
        Collider2D* c = accepted(f, mask);
        if (c && f->TestPoint(o))
            hits.push_back({origin, -d, 0.0f, 0.0f, c});
    }
    if (len > 1e-8f && distance > 0.0f)
        PhysicsWorld::get().world().RayCast(&rays, o, toB2(origin + d * distance));
    // A collider of several shapes can have a record from the start test and another from the
    // cast; the one at distance 0 sorts first and is kept.
    settle(hits);
    if (DebugDraw::enabled()) {
        float shown = hits.empty() ? distance : hits.front().distance;
        DebugDraw::line(Vector3(origin), Vector3(origin + d * std::min(shown, 1000.0f)),
                        hits.empty() ? kMissColour : kHitColour);
    }
}

std::vector<RaycastHit2D>& rayScratch() {
    thread_local std::vector<RaycastHit2D> hits;
    return hits;
}

void drawBox(const b2PolygonShape& box, const b2Transform& xf, Color colour) {
    for (int32 i = 0; i < box.m_count; ++i) {
        b2Vec2 a = b2Mul(xf, box.m_vertices[i]);
        b2Vec2 b = b2Mul(xf, box.m_vertices[(i + 1) % box.m_count]);
        DebugDraw::line(Vector3(fromB2(a)), Vector3(fromB2(b)), colour);
    }
}

// Half extents come from the absolute size with a floor of 0.0005, so a zero or negative size
// still makes a polygon with an area: (2, 0) gives a box 2 wide and 0.001 high.
b2PolygonShape makeBox(Vector2 size) {
    b2PolygonShape box;
    box.SetAsBox(std::max(std::fabs(size.x) * 0.5f, 0.0005f),
                 std::max(std::fabs(size.y) * 0.5f, 0.0005f));
    return box;
}

// Every shape child of a fixture whose box meets `area`, with its distance proxy (skin left out).
template <class Fn>
void forEachChild(b2Fixture* f, const b2AABB& area, Fn&& fn) {
    const b2Shape* shape = f->GetShape();
    const b2Transform& xf = f->GetBody()->GetTransform();
    for (int32 i = 0; i < shape->GetChildCount(); ++i) {
        b2AABB box;
        shape->ComputeAABB(&box, xf, i);
        if (!b2TestOverlap(box, area))
            continue;
        b2DistanceProxy proxy;
        proxy.Set(shape, i);
        proxy.m_radius -= skinOf(shape);
        fn(proxy, xf);
    }
}

float gap(const b2DistanceProxy& a, const b2Transform& xa, const b2DistanceProxy& b,
          const b2Transform& xb, b2Vec2* pointOnA = nullptr) {
    b2DistanceInput in;
    in.proxyA = a;
    in.proxyB = b;
    in.transformA = xa;
    in.transformB = xb;
    in.useRadii = true;
    // b2Distance reads the cache as a starting guess; a count of 0 says there is none, so the rest
    // of the struct may stay unset.
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    if (pointOnA)
        *pointOnA = out.pointA;
    return out.distance;
}

std::vector<RaycastHit2D> castBox(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                  float distance, std::uint32_t mask) {
    distance = clampDistance(distance);
    float len = direction.magnitude();
    Vector2 d = len > 1e-8f ? direction / len : Vector2{};
    if (len <= 1e-8f)
        distance = 0.0f;
    b2PolygonShape box = makeBox(size);
    b2Transform start(toB2(origin), b2Rot(angle * kDegToRad));
    b2Vec2 travel = toB2(d * distance);
    b2Transform end(start.p + travel, start.q);
    // The union of the start and end boxes covers the whole straight path, as the box does not
    // turn on the way. For a diagonal sweep it covers much more, which the exact tests below sort
    // out.
    b2AABB a0, a1;
    box.ComputeAABB(&a0, start, 0);
    box.ComputeAABB(&a1, end, 0);
    a0.Combine(a1);
    b2DistanceProxy boxProxy;
    boxProxy.Set(&box, 0);
    // The target polygons lose their skin in forEachChild(), so the swept box gives up its own
    // here; otherwise hits would come early.
    boxProxy.m_radius = 0.0f;

    std::vector<RaycastHit2D> hits;
    for (b2Fixture* f : query(a0)) {
        Collider2D* c = accepted(f, mask);
        if (!c)
            continue;
        forEachChild(f, a0, [&](const b2DistanceProxy& proxy, const b2Transform& xf) {
            b2Vec2 onShape;
            if (gap(proxy, xf, boxProxy, start, &onShape) <= kTouch) {
                hits.push_back({fromB2(onShape), -d, 0.0f, 0.0f, c});
                return;
            }
            if (distance <= 0.0f)
                return;
            b2ShapeCastInput in;
            in.proxyA = proxy;
            in.proxyB = boxProxy;
            in.transformA = xf;
            in.transformB = start;
            in.translationB = travel;
            b2ShapeCastOutput out;
            if (!b2ShapeCast(&out, &in) || out.lambda > 1.0f)
                return;
            Vector2 n = fromB2(out.normal);
            if (Vector2::dot(n, d) > 0.0f)
                n = -n;
            // The cast stops a linear slop short of the surface; give that back along the way.
            float facing = -Vector2::dot(n, d);
            // The slop is measured along the normal, so the way still to go is slop divided by
            // `facing`: twice the slop at 0.5, ten times at 0.1. Shallower contacts get no
            // correction, since the quotient would grow without bound, and the result never passes
            // `distance`.
            float at = out.lambda * distance;
            if (facing > 0.1f)
                at = std::min(distance, at + b2_linearSlop / facing);
            hits.push_back({fromB2(out.point), n, at, distance > 0.0f ? at / distance : 0.0f, c});
        });
    }
    settle(hits);
    if (DebugDraw::enabled()) {
        Color colour = hits.empty() ? kMissColour : kHitColour;
        drawBox(box, start, colour);
        float shown = hits.empty() ? distance : hits.front().distance;
        b2Transform stop(start.p + toB2(d * std::min(shown, 1000.0f)), start.q);
        drawBox(box, stop, colour);
    }
    return hits;
}

std::vector<Collider2D*> overlapShape(const b2Shape& shape, const b2Transform& xf,
                                      std::uint32_t mask) {
    b2AABB area;
    shape.ComputeAABB(&area, xf, 0);
    b2DistanceProxy proxy;
    proxy.Set(&shape, 0);
    proxy.m_radius -= skinOf(&shape);
    std::vector<Collider2D*> found;
    for (b2Fixture* f : query(area)) {
        Collider2D* c = accepted(f, mask);
        if (!c)
            continue;
        // forEachChild() has no early exit, so the flag at least spares the distance test once one
        // child touches.
        bool touches = false;
        forEachChild(f, area, [&](const b2DistanceProxy& p, const b2Transform& pxf) {
            if (!touches && gap(p, pxf, proxy, xf) <= kTouch)
                touches = true;
        });
        if (touches)
            found.push_back(c);
    }
    settle(found);
    return found;
}

}  // namespace

RaycastHit2D Physics2D::raycast(Vector2 origin, Vector2 direction, float distance,
                                std::uint32_t layerMask) {
    auto& hits = rayScratch();
    castRayInto(hits, origin, direction, distance, layerMask);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

// When there are more hits than room, the farthest are left out. Elements past the returned count
// keep their old content, and an empty span gives 0.
int Physics2D::raycast(Vector2 origin, Vector2 direction, std::span<RaycastHit2D> results,
                       float distance, std::uint32_t layerMask) {
    auto& hits = rayScratch();
    castRayInto(hits, origin, direction, distance, layerMask);
    std::size_t n = std::min(hits.size(), results.size());
    std::copy_n(hits.begin(), n, results.begin());
    return static_cast<int>(n);
}

std::vector<RaycastHit2D> Physics2D::raycastAll(Vector2 origin, Vector2 direction, float distance,
                                                std::uint32_t layerMask) {
    std::vector<RaycastHit2D> hits;
    castRayInto(hits, origin, direction, distance, layerMask);
    return hits;
}

RaycastHit2D Physics2D::boxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                float distance, std::uint32_t layerMask) {
    auto hits = castBox(origin, size, angle, direction, distance, layerMask);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::boxCastAll(Vector2 origin, Vector2 size, float angle,
                                                Vector2 direction, float distance,
                                                std::uint32_t layerMask) {
    return castBox(origin, size, angle, direction, distance, layerMask);
}

std::vector<Collider2D*> Physics2D::overlapBox(Vector2 centre, Vector2 size, float angle,
                                               std::uint32_t layerMask) {
    b2PolygonShape box = makeBox(size);
    b2Transform xf(toB2(centre), b2Rot(angle * kDegToRad));
    if (DebugDraw::enabled())
        drawBox(box, xf, Color{1.0f, 1.0f, 0.3f, 1.0f});
    return overlapShape(box, xf, layerMask);
}

std::vector<Collider2D*> Physics2D::overlapCircle(Vector2 centre, float radius,
                                                  std::uint32_t layerMask) {
    b2CircleShape circle;
    circle.m_radius = std::max(std::fabs(radius), 0.0f);
    b2Transform xf(toB2(centre), b2Rot(0.0f));
    return overlapShape(circle, xf, layerMask);
}

// The small box only narrows the candidates; TestPoint() decides. Box2D's edge and chain shapes
// have no inside and answer false there, so point queries do not find them.
std::vector<Collider2D*> Physics2D::overlapPoint(Vector2 point, std::uint32_t layerMask) {
    b2Vec2 p = toB2(point);
    b2AABB at;
    at.lowerBound = p - b2Vec2(kTouch, kTouch);
    at.upperBound = p + b2Vec2(kTouch, kTouch);
    std::vector<Collider2D*> found;
    for (b2Fixture* f : query(at)) {
        Collider2D* c = accepted(f, layerMask);
        if (c && f->TestPoint(p))
            found.push_back(c);
    }
    settle(found);
    return found;
}

Vector2 Physics2D::closestPoint(Vector2 point, const Collider2D& collider) {
    return collider.closestPoint(point);
}

Vector2 Physics2D::gravity() {
    return fromB2(PhysicsWorld::get().world().GetGravity());
}

// Box2D leaves sleeping bodies out of the step, so without waking them resting bodies would hang
// where they are under the new gravity.
void Physics2D::setGravity(Vector2 g) {
    PhysicsWorld& w = PhysicsWorld::get();
    w.world().SetGravity(toB2(g));
    for (b2Body* b = w.world().GetBodyList(); b; b = b->GetNext())
        b->SetAwake(true);
}

void Physics2D::setLayerCollision(int layerA, int layerB, bool collide) {
    PhysicsWorld::get().setLayersCollide(layerA, layerB, collide);
}

bool Physics2D::layersCollide(int layerA, int layerB) {
    if (layerA < 0 || layerA >= Layers::kCount || layerB < 0 || layerB >= Layers::kCount)
        return false;
    PhysicsWorld& w = PhysicsWorld::get();
    w.refreshMatrix();
    return w.layersCollide(layerA, layerB);
}

std::uint32_t Physics2D::collisionMask(int layer) {
    if (layer < 0 || layer >= Layers::kCount)
        return 0;
    PhysicsWorld& w = PhysicsWorld::get();
    w.refreshMatrix();
    return w.collisionMask(layer);
}

std::uint32_t Physics2D::layerMask(std::initializer_list<std::string_view> names) {
    return Layers::mask(names);
}

void Physics2D::resetCollisionMatrix() {
    PhysicsWorld::get().resetMatrix();
}

std::string Physics2D::configure(const nlohmann::json& settings, std::string_view source) {
    if (!settings.is_object())
        return fmt::format("{}: physics settings must be an object", source);
    std::array<std::optional<std::string>, Layers::kCount> names;
    if (auto it = settings.find("layers"); it != settings.end()) {
        if (!it->is_object())
            return fmt::format("{}: \"layers\" must be an object of index: name", source);
        for (const auto& [key, value] : it->items()) {
            int index = -1;
            auto [ptr, ec] = std::from_chars(key.data(), key.data() + key.size(), index);
            // The whole key must be the number: from_chars stops early at "8x", leaving ptr short
            // of the end, and "-1" parses but is out of range.
            if (ec != std::errc{} || ptr != key.data() + key.size() || index < 0 ||
                index >= Layers::kCount)
                return fmt::format("{}: layers.\"{}\": not a layer index 0-31", source, key);
            if (!value.is_string() || value.get<std::string>().empty())
                return fmt::format("{}: layers.\"{}\": the name must be a non-empty string", source,
                                   key);
            names[static_cast<std::size_t>(index)] = value.get<std::string>();
        }
    }
    // Resolves a name as it will stand after this call. Names from the settings win, and an
    // existing layer counts only if its index is not being renamed: if layer 8 was "Player" and
    // becomes "Enemy", "Player" is unknown.
    auto lookup = [&](const std::string& name) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i] && *names[i] == name)
                return static_cast<int>(i);
        }
        int l = Layers::nameToLayer(name);
        return l >= 0 && !names[static_cast<std::size_t>(l)] ? l : -1;
    };
    // Pairs are only switched off here; pairs that are not listed keep the state they had, so a
    // second call adds to the first.
    std::vector<std::pair<int, int>> ignored;
    if (auto it = settings.find("ignore"); it != settings.end()) {
        if (!it->is_array())
            return fmt::format("{}: \"ignore\" must be a list of [layer, layer] pairs", source);
        for (std::size_t i = 0; i < it->size(); ++i) {
            const auto& pair = (*it)[i];
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() ||
                !pair[1].is_string())
                return fmt::format("{}: ignore[{}]: expected [\"layer\", \"layer\"]", source, i);
            int a = lookup(pair[0].get<std::string>());
            int b = lookup(pair[1].get<std::string>());
            if (a < 0 || b < 0)
                return fmt::format("{}: ignore[{}]: unknown layer \"{}\"", source, i,
                                   pair[a < 0 ? 0 : 1].get<std::string>());
            ignored.emplace_back(a, b);
        }
    }
    std::optional<Vector2> g;
    if (auto it = settings.find("gravity"); it != settings.end()) {
        if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
            return fmt::format("{}: \"gravity\" must be [x, y]", source);
        g = Vector2{(*it)[0].get<float>(), (*it)[1].get<float>()};
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i])
            Layers::define(static_cast<int>(i), *names[i]);
    }
    PhysicsWorld& w = PhysicsWorld::get();
    for (auto [a, b] : ignored)
        w.setLayersCollide(a, b, false);
    if (g)
        setGravity(*g);
    // setLayersCollide() refreshes by itself, but with no pairs to ignore nothing has yet taken
    // the newly defined names into account.
    w.refreshMatrix();
    return {};
}

}  // namespace engine
