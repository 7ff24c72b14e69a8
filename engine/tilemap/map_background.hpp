#pragma once

#include "engine/math/color.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

// A map's background colour: fills the main camera's whole view, under every layer of the map,
// as Tiled fills its canvas.
class MapBackground final : public Renderer {
public:
    MapBackground() = default;
    MapBackground(const MapBackground&) = default;

    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }

    Bounds worldBounds() const override;
    void draw(DrawList& list) override;

private:
    Color color_ = Color::clear();
};

}  // namespace engine
