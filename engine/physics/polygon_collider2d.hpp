#pragma once

#include <string>
#include <vector>

#include "engine/physics/collider2d.hpp"

namespace engine {

// A closed outline, convex or not, in the object's space. Concave outlines are split into
// convex pieces; near-duplicate points are welded. An outline that cannot make a shape (fewer
// than three distinct points, no area, crossing itself) logs an error naming the object and
// the collider stays empty.
class PolygonCollider2D final : public Collider2D {
public:
    static void describe(TypeBuilder<PolygonCollider2D>& t);

    const std::vector<Vector2>& points() const { return points_; }
    void setPoints(std::vector<Vector2> points);
    // Why the last build made no shape; empty when it did.
    const std::string& error() const { return error_; }

private:
    void buildShapes(ColliderShapeBuilder& builder) const override;

    std::vector<Vector2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    mutable std::string error_;
};

}  // namespace engine
