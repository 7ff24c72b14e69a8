#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/draw_list.hpp"

namespace engine {

// SDL's software rasteriser works out texture coordinates in 32-bit integers: it multiplies a
// corner's texel coordinate by the triangle's doubled area (in half pixels), which overflows
// for a big triangle. A background quad over the whole screen then samples the wrong texels,
// showing a hard diagonal and a seam. Triangles too big for it are cut in four at their
// edges' midpoints, as often as it takes; the cuts are exact, so the picture stays the same.
class TriangleSplitter {
public:
    // scale: target pixels per unit of the given positions (the renderer's own scale).
    TriangleSplitter(int textureWidth, int textureHeight, float scaleX = 1.0f, float scaleY = 1.0f);

    // Whether the rasteriser maps this triangle's texture right as it is.
    bool fits(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) const;

    // The same triangles in the same order with the oversized ones cut: false, and the outputs
    // left alone, when every triangle fits already.
    bool split(std::span<const DrawVertex> vertices, std::span<const int> indices,
               std::vector<DrawVertex>& outVertices, std::vector<int>& outIndices) const;

private:
    std::int64_t fixedArea(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) const;
    std::int64_t largestTexel(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) const;
    void cut(std::vector<DrawVertex>& vertices, std::vector<int>& indices, int a, int b,
             int c) const;
    void quarter(std::vector<DrawVertex>& vertices, std::vector<int>& indices, int a, int b, int c,
                 int depth) const;

    int textureWidth_;
    int textureHeight_;
    float scaleX_;
    float scaleY_;
};

}  // namespace engine
