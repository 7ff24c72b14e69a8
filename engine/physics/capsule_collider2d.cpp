/*
 * Builds a capsule out of at most three primitives: a middle box and a circle at each end, or one
 * circle when no straight part is left.
 */
#include "engine/physics/capsule_collider2d.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider_shape_builder.hpp"

namespace engine {

void CapsuleCollider2D::describe(TypeBuilder<CapsuleCollider2D>& t) {
    t.field("size", &CapsuleCollider2D::size_, "whole width and height")
        .enumField("direction", &CapsuleCollider2D::direction_, {"Vertical", "Horizontal"},
                   "the long axis");
}

void CapsuleCollider2D::setSize(Vector2 size) {
    size_ = size;
    shapeChanged();
}

void CapsuleCollider2D::setDirection(CapsuleDirection2D direction) {
    direction_ = direction;
    shapeChanged();
}

void CapsuleCollider2D::buildShapes(ColliderShapeBuilder& builder) const {
    const bool vertical = direction_ == CapsuleDirection2D::Vertical;
    float across = std::fabs(vertical ? size_.x : size_.y);
    float along = std::fabs(vertical ? size_.y : size_.x);
    float straight = along - across;
    // Also taken when the long axis is the shorter one: a vertical 2 by 1 gives straight = -1 and
    // a circle of radius 0.5.
    if (straight <= 0.001f) {
        builder.addCircle({}, std::min(across, along) * 0.5f);
        return;
    }
    float r = across * 0.5f;
    Vector2 axis = vertical ? Vector2{0.0f, 1.0f} : Vector2{1.0f, 0.0f};
    // A vertical 0.5 by 1 gives a 0.5 by 0.5 box and circles of radius 0.25 at y = 0.25 and -0.25,
    // so the ends reach 0.5.
    builder.addBox({}, vertical ? Vector2{across, straight} : Vector2{straight, across});
    builder.addCircle(axis * (straight * 0.5f), r);
    builder.addCircle(axis * (-straight * 0.5f), r);
}

}  // namespace engine
