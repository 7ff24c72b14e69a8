#pragma once

#include "engine/physics/collider2d.hpp"

namespace engine {

enum class CapsuleDirection2D { Vertical, Horizontal };

// A box with round ends: size is the whole extent, the ends are half circles across the
// shorter side. Equal sides make a circle.
class CapsuleCollider2D final : public Collider2D {
public:
    static void describe(TypeBuilder<CapsuleCollider2D>& t);

    Vector2 size() const { return size_; }
    void setSize(Vector2 size);
    CapsuleDirection2D direction() const { return direction_; }
    void setDirection(CapsuleDirection2D direction);

private:
    void buildShapes(ColliderShapeBuilder& builder) const override;

    Vector2 size_{0.5f, 1.0f};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace engine
