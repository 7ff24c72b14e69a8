#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/math/vector2.hpp"
#include "engine/render/texture.hpp"

namespace engine {

// Paints the game's own flat vector pictures into textures: shapes given as signed distance
// functions (negative inside) are filled and outlined with edges smoothed over one pixel, and
// layered back to front. Coordinates are in pixels, origin at the bottom-left of the canvas.
// A shape must be a true distance (it changes no faster than the point moves, as every shape
// here and their unions and differences do): painting samples it sparsely away from its edge.
class SpriteGenerator {
public:
    using Shape = std::function<float(Vector2 p)>;

    SpriteGenerator(int width, int height);

    // Fills a shape, with an outline of `outline` pixels inside its edge.
    void paint(const Shape& shape, Color fill, Color outlineColor = Color::clear(),
               float outline = 0.0f);
    // A round blob whose alpha falls off smoothly from the centre (particles, glows).
    void softCircle(Vector2 centre, float radius, Color color);
    std::shared_ptr<Texture> texture(std::string name) const;
    int width() const { return width_; }
    int height() const { return height_; }

    // Shapes.
    static Shape circle(Vector2 c, float r);
    static Shape box(Vector2 c, Vector2 halfSize, float cornerRadius = 0.0f);
    static Shape polygon(std::vector<Vector2> points);
    static Shape ring(Vector2 c, float r, float thickness);
    static Shape segment(Vector2 a, Vector2 b, float halfWidth);
    static Shape unite(Shape a, Shape b);
    static Shape subtract(Shape a, Shape b);
    static std::vector<Vector2> star(Vector2 c, float outer, float inner, int points);
    static std::vector<Vector2> heart(Vector2 c, float size);

private:
    int width_;
    int height_;
    std::vector<Color> pixels_;  // premultiplied while painting
};

}  // namespace engine
