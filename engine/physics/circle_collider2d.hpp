#pragma once

#include "engine/physics/collider2d.hpp"

namespace engine {

// A circle; the radius takes the larger of the object's x and y scale.
class CircleCollider2D final : public Collider2D {
public:
    static void describe(TypeBuilder<CircleCollider2D>& t);

    float radius() const { return radius_; }
    void setRadius(float radius);

private:
    void buildShapes(ColliderShapeBuilder& builder) const override;

    float radius_ = 0.5f;
};

}  // namespace engine
