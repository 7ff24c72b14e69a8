#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/math/vector2.hpp"
#include "engine/render/texture.hpp"

namespace engine {

// What a graphic gives the canvas to draw: triangles in the graphic's local rectangle units,
// grouped by texture. The canvas moves them into place, tints, fades and clips them.
struct UiMesh {
    struct Vertex {
        Vector2 position;
        Color color = Color::white();
        Vector2 uv;
    };
    struct Batch {
        const Texture* texture = nullptr;
        std::vector<Vertex> vertices;
        std::vector<std::uint32_t> indices;
    };

    std::vector<Batch> batches;

    void clear() { batches.clear(); }
    Batch& begin(const Texture* texture) {
        if (batches.empty() || batches.back().texture != texture)
            batches.push_back(Batch{texture, {}, {}});
        return batches.back();
    }
    // An axis-aligned quad; uv0 at min x / max y (top-left of the picture), uv1 at max x / min y.
    void rect(const Texture* texture, Vector2 min, Vector2 max, Vector2 uv0, Vector2 uv1,
              Color color = Color::white()) {
        if (max.x <= min.x || max.y <= min.y)
            return;
        Batch& b = begin(texture);
        auto base = static_cast<std::uint32_t>(b.vertices.size());
        b.vertices.push_back({{min.x, min.y}, color, {uv0.x, uv1.y}});
        b.vertices.push_back({{max.x, min.y}, color, {uv1.x, uv1.y}});
        b.vertices.push_back({{max.x, max.y}, color, {uv1.x, uv0.y}});
        b.vertices.push_back({{min.x, max.y}, color, {uv0.x, uv0.y}});
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
            b.indices.push_back(base + i);
    }
    std::size_t triangleCount() const {
        std::size_t n = 0;
        for (const Batch& b : batches)
            n += b.indices.size() / 3;
        return n;
    }
};

}  // namespace engine
