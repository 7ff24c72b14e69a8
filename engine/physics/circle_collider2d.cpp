/*
 * Describes a circle collider by its radius, passed to the builder unscaled; changing it goes
 * through shapeChanged() so that built fixtures follow.
 */
#include "engine/physics/circle_collider2d.hpp"

#include "engine/physics/collider_shape_builder.hpp"

namespace engine {

void CircleCollider2D::describe(TypeBuilder<CircleCollider2D>& t) {
    t.field("radius", &CircleCollider2D::radius_, "in the object's space");
}

void CircleCollider2D::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

void CircleCollider2D::buildShapes(ColliderShapeBuilder& builder) const {
    builder.addCircle({}, radius_);
}

}  // namespace engine
