/*
 * Turns shapes given in an object's local space into Box2D fixtures on one body. Points pass
 * through toBody, and the size checks run on the transformed geometry, so they judge what Box2D
 * will receive. Boxes and polygons share a path through the decomposer to convex fixtures, while
 * circles and chains create theirs directly. A refused shape records its reason and adds nothing,
 * but fixtures from earlier calls stay, so fixtures() and error() can both be non-empty.
 */
#include "engine/physics/collider_shape_builder.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/polygon_decomposer.hpp"

namespace engine {
namespace {

// Box2D wants chain links longer than its linear slop; keep a margin for rounding.
constexpr float kChainWeld = b2_linearSlop * 1.2f;
constexpr float kMinRadius = 0.0005f;

}  // namespace

ColliderShapeBuilder::ColliderShapeBuilder(b2Body* body, const b2FixtureDef& base, Vector2 offset,
                                           Vector2 position, float angle, Vector2 scale)
    : body_(body),
      base_(base),
      offset_(offset),
      position_(position),
      cos_(std::cos(angle)),
      sin_(std::sin(angle)),
      scale_(scale) {}

// The offset is added before scaling, so it grows with the object. With offset (1, 0), scale (2,
// 1), angle 90 degrees and position (0, 0), local (1, 0) becomes (4, 0) and then (0, 4).
Vector2 ColliderShapeBuilder::toBody(Vector2 local) const {
    Vector2 q = Vector2::scale(local + offset_, scale_);
    return {position_.x + cos_ * q.x - sin_ * q.y, position_.y + sin_ * q.x + cos_ * q.y};
}

float ColliderShapeBuilder::radiusScale() const {
    return std::max(std::fabs(scale_.x), std::fabs(scale_.y));
}

// Keeps the first reason; later failures on the same builder do not overwrite it.
void ColliderShapeBuilder::fail(std::string why) {
    if (error_.empty())
        error_ = std::move(why);
}

void ColliderShapeBuilder::addBox(Vector2 centre, Vector2 size) {
    Vector2 h = size * 0.5f;
    const Vector2 corners[] = {centre + Vector2{-h.x, -h.y}, centre + Vector2{h.x, -h.y},
                               centre + Vector2{h.x, h.y}, centre + Vector2{-h.x, h.y}};
    addPolygon(corners);
}

void ColliderShapeBuilder::addCircle(Vector2 centre, float radius) {
    float r = std::fabs(radius) * radiusScale();
    // NaN compares false with the minimum, so the finite test has to catch it separately.
    if (!std::isfinite(r) || r < kMinRadius) {
        fail(fmt::format("circle radius {} is too small", r));
        return;
    }
    b2CircleShape shape;
    shape.m_p = toB2(toBody(centre));
    shape.m_radius = r;
    b2FixtureDef def = base_;
    def.shape = &shape;
    // CreateFixture clones the shape, so the local one may go out of scope.
    fixtures_.push_back(body_->CreateFixture(&def));
}

void ColliderShapeBuilder::addPolygon(std::span<const Vector2> outline) {
    std::vector<Vector2> world;
    world.reserve(outline.size());
    for (Vector2 p : outline)
        world.push_back(toBody(p));
    auto result = PolygonDecomposer::decompose(world);
    if (!result.error.empty()) {
        fail(result.error);
        return;
    }
    for (const auto& piece : result.pieces) {
        std::vector<b2Vec2> v;
        for (Vector2 p : piece)
            v.push_back(toB2(p));
        addConvex(v);
    }
}

void ColliderShapeBuilder::addConvex(const std::vector<b2Vec2>& points) {
    b2PolygonShape shape;
    // Set accepts three to b2_maxPolygonVertices points, a limit the decomposer's pieces have to
    // keep.
    shape.Set(points.data(), static_cast<int32>(points.size()));
    b2FixtureDef def = base_;
    def.shape = &shape;
    fixtures_.push_back(body_->CreateFixture(&def));
}

void ColliderShapeBuilder::addChain(std::span<const Vector2> points, bool closed, bool oneSided) {
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Tested on the caller's points, before cleaning can drop some, so the reported index
        // matches their list.
        if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y)) {
            fail(fmt::format("point {} is not a finite number", i));
            return;
        }
    }
    std::vector<Vector2> world;
    for (Vector2 p : points)
        world.push_back(toBody(p));
    // A mirroring scale flips the winding; keep the solid side where the content put it.
    if (scale_.x * scale_.y < 0.0f)
        std::reverse(world.begin(), world.end());
    // Welding follows the transform because Box2D's slop applies to final lengths: a small scale
    // can merge points that were distinct locally.
    world = PolygonDecomposer::clean(world, closed, kChainWeld);
    if (world.size() < (closed ? 3u : 2u)) {
        fail(fmt::format("the chain has {} distinct points; it needs {}", world.size(),
                         closed ? 3 : 2));
        return;
    }
    auto make = [&](const std::vector<Vector2>& pts) {
        std::vector<b2Vec2> v;
        for (Vector2 p : pts)
            v.push_back(toB2(p));
        b2ChainShape shape;
        if (closed) {
            shape.CreateLoop(v.data(), static_cast<int32>(v.size()));
        } else {
            // Ghosts that continue the ends straight on.
            b2Vec2 prev = v[0] + (v[0] - v[1]);
            b2Vec2 next = v.back() + (v.back() - v[v.size() - 2]);
            shape.CreateChain(v.data(), static_cast<int32>(v.size()), prev, next);
        }
        b2FixtureDef def = base_;
        def.shape = &shape;
        fixtures_.push_back(body_->CreateFixture(&def));
    };
    make(world);
    // A Box2D chain collides on one side, so a two-sided one gets a second fixture with the points
    // reversed.
    if (!oneSided) {
        std::reverse(world.begin(), world.end());
        make(world);
    }
}

}  // namespace engine
