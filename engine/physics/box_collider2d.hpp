#pragma once

#include "engine/physics/collider2d.hpp"

namespace engine {

// An axis-aligned box in the object's space, rotated and scaled with it.
class BoxCollider2D final : public Collider2D {
public:
    static void describe(TypeBuilder<BoxCollider2D>& t);

    Vector2 size() const { return size_; }
    // Sizes below a millimetre are raised to it.
    void setSize(Vector2 size);

private:
    void buildShapes(ColliderShapeBuilder& builder) const override;

    Vector2 size_{1.0f, 1.0f};
};

}  // namespace engine
