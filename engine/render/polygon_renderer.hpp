#pragma once

#include <vector>

#include "engine/math/color.hpp"
#include "engine/math/vector2.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

// A filled polygon in one colour (covers, water, hidden rooms). Points are in local space, in
// either winding, simple (not self-crossing). Edges are feathered over one screen pixel.
class PolygonRenderer : public Renderer {
public:
    PolygonRenderer() = default;
    PolygonRenderer(const PolygonRenderer&) = default;
    static void describe(TypeBuilder<PolygonRenderer>& t);

    const std::vector<Vector2>& points() const { return points_; }
    void setPoints(std::vector<Vector2> points) { points_ = std::move(points); }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }

    // Triangles (index triples into points) by ear clipping; empty for fewer than 3 points.
    static std::vector<std::uint32_t> triangulate(const std::vector<Vector2>& points);

    Bounds worldBounds() const override;
    void draw(DrawList& list) override;

private:
    std::vector<Vector2> points_;
    Color color_ = Color::white();
    std::vector<Vector2> cachedFor_;
    std::vector<std::uint32_t> triangles_;
};

}  // namespace engine
