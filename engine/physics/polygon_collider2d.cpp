/*
 * Passes the outline to the shape builder when shapes are built and keeps the builder's error
 * text; setPoints() replaces the outline and then signals the change.
 */
#include "engine/physics/polygon_collider2d.hpp"

#include "engine/physics/collider_shape_builder.hpp"

namespace engine {

void PolygonCollider2D::describe(TypeBuilder<PolygonCollider2D>& t) {
    t.field("points", &PolygonCollider2D::points_, "closed outline in the object's space");
}

void PolygonCollider2D::setPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    shapeChanged();
}

void PolygonCollider2D::buildShapes(ColliderShapeBuilder& builder) const {
    builder.addPolygon(points_);
    error_ = builder.error();
}

}  // namespace engine
