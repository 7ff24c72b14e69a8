/*
 * Describes a box collider by its side lengths and hands the builder one box centred on the
 * collider's own origin.
 */
#include "engine/physics/box_collider2d.hpp"

#include <algorithm>

#include "engine/physics/collider_shape_builder.hpp"

namespace engine {
namespace {

constexpr float kMinSide = 0.001f;

}  // namespace

void BoxCollider2D::describe(TypeBuilder<BoxCollider2D>& t) {
    t.field("size", &BoxCollider2D::size_, "width and height in the object's space");
}

void BoxCollider2D::setSize(Vector2 size) {
    size_ = {std::max(size.x, kMinSide), std::max(size.y, kMinSide)};
    shapeChanged();
}

void BoxCollider2D::buildShapes(ColliderShapeBuilder& builder) const {
    // Clamped again because describe() exposes size_ itself, so a value may arrive without passing
    // setSize().
    builder.addBox({}, {std::max(size_.x, kMinSide), std::max(size_.y, kMinSide)});
}

}  // namespace engine
