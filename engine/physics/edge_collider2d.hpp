#pragma once

#include <vector>

#include "engine/physics/collider2d.hpp"

namespace engine {

// A chain of segments for terrain. Neighbouring segments know each other, so bodies slide
// over the joints without catching. Two-sided unless oneSided is set: then only the side to
// the right of the direction of travel collides (a counter-clockwise loop around solid ground
// collides from outside), which is what TileOutline produces.
class EdgeCollider2D final : public Collider2D {
public:
    static void describe(TypeBuilder<EdgeCollider2D>& t);

    const std::vector<Vector2>& points() const { return points_; }
    void setPoints(std::vector<Vector2> points);
    bool closed() const { return closed_; }
    void setClosed(bool closed);
    bool oneSided() const { return oneSided_; }
    void setOneSided(bool oneSided);

private:
    void buildShapes(ColliderShapeBuilder& builder) const override;

    std::vector<Vector2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
    bool closed_ = false;
    bool oneSided_ = false;
};

}  // namespace engine
