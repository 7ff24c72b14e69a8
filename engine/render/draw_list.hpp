#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/vector2.hpp"
#include "engine/render/texture.hpp"

namespace engine {

// A vertex as devices take it: a position (world units while collecting, target pixels once
// projected), a colour that tints the texture, and texture coordinates (0..1, v down).
struct DrawVertex {
    float x = 0.0f;
    float y = 0.0f;
    Color32 color;
    float u = 0.0f;
    float v = 0.0f;
};

// Where a run of geometry sits in the draw order: sorting layer, then order in layer, then z
// (larger z is farther and draws first).
struct DrawKey {
    int layer = 0;
    int order = 0;
    float z = 0.0f;
};

// The geometry of one frame. Renderers open a run with begin() and add vertices and triangles
// to it; the render system sorts the runs by key, then by texture (runs of equal key and
// texture keep their submission order), projects them and hands them to the device in as few calls
// as the textures allow.
class DrawList {
public:
    struct Run {
        DrawKey key;
        const Texture* texture = nullptr;  // null: plain colour
        std::uint32_t firstVertex = 0;
        std::uint32_t vertexCount = 0;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };

    void clear();
    // World units covered by one target pixel; renderers widen edges by it to smooth them.
    float pixelSize() const { return pixelSize_; }
    void setPixelSize(float s) { pixelSize_ = s; }

    // Starts a run; a run with the same texture and key as the open one just continues it.
    void begin(const Texture* texture, DrawKey key);
    // Index of the new vertex inside the open run.
    std::uint32_t vertex(Vector2 position, Color32 color, Vector2 uv = {});
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Two triangles over four vertices in order around the quad.
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }
    // An axis-aligned textured rectangle: min/max corners in world units, uv0 at min x / max y
    // (top-left of the picture) and uv1 at max x / min y.
    void rect(Vector2 min, Vector2 max, Vector2 uv0, Vector2 uv1, Color32 color);

    const std::vector<Run>& runs() const { return runs_; }
    const std::vector<DrawVertex>& vertices() const { return vertices_; }
    std::vector<DrawVertex>& mutableVertices() { return vertices_; }
    // Indices are relative to their run's first vertex.
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    // Run indices in draw order.
    std::vector<std::uint32_t> sortedRuns() const;
    std::size_t triangleCount() const { return indices_.size() / 3; }

private:
    std::vector<Run> runs_;
    std::vector<DrawVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    float pixelSize_ = 0.01f;
};

}  // namespace engine
