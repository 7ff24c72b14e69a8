/*
 * Keeps a point list and two flags and hands them to the shape builder as one chain; the setters
 * store the new value first and then call shapeChanged().
 */
#include "engine/physics/edge_collider2d.hpp"

#include "engine/physics/collider_shape_builder.hpp"

namespace engine {

void EdgeCollider2D::describe(TypeBuilder<EdgeCollider2D>& t) {
    t.field("points", &EdgeCollider2D::points_, "the chain in the object's space")
        .field("closed", &EdgeCollider2D::closed_, "joins the last point to the first")
        .field("oneSided", &EdgeCollider2D::oneSided_,
               "collides only on the right of the direction of travel");
}

void EdgeCollider2D::setPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    shapeChanged();
}

void EdgeCollider2D::setClosed(bool closed) {
    closed_ = closed;
    shapeChanged();
}

void EdgeCollider2D::setOneSided(bool oneSided) {
    oneSided_ = oneSided;
    shapeChanged();
}

// Points go in raw, because the builder applies offset, scale and pose and refuses chains with too
// few distinct points.
void EdgeCollider2D::buildShapes(ColliderShapeBuilder& builder) const {
    builder.addChain(points_, closed_, oneSided_);
}

}  // namespace engine
