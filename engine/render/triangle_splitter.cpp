#include "engine/render/triangle_splitter.hpp"

#include "engine/math/mathf.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace engine {
namespace {

// The rasteriser's products must stay within a 32-bit int.
constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::max();
// Each level cuts a triangle in four: far more than any picture on a screen needs.
constexpr int kMaxDepth = 8;

DrawVertex midpoint(const DrawVertex& p, const DrawVertex& q) {
    auto mix = [](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>((static_cast<int>(a) + static_cast<int>(b) + 1) / 2);
    };
    DrawVertex m;
    m.x = (p.x + q.x) * 0.5f;
    m.y = (p.y + q.y) * 0.5f;
    m.color = {mix(p.color.r, q.color.r), mix(p.color.g, q.color.g), mix(p.color.b, q.color.b),
               mix(p.color.a, q.color.a)};
    m.u = (p.u + q.u) * 0.5f;
    m.v = (p.v + q.v) * 0.5f;
    return m;
}

}  // namespace

TriangleSplitter::TriangleSplitter(int textureWidth, int textureHeight, float scaleX, float scaleY)
    : textureWidth_(textureWidth),
      textureHeight_(textureHeight),
      scaleX_(scaleX),
      scaleY_(scaleY) {}

std::int64_t TriangleSplitter::fixedArea(const DrawVertex& a, const DrawVertex& b,
                                         const DrawVertex& c) const {
    // The rasteriser's own numbers: positions cut to whole pixels, then doubled. A vertex far
    // off screen (a body flung away) saturates instead of overflowing.
    auto fixed = [](float p, float scale) {
        return static_cast<std::int64_t>(mathf::saturateToInt(p * scale)) * 2;
    };
    const std::int64_t ax = fixed(a.x, scaleX_), ay = fixed(a.y, scaleY_);
    const std::int64_t bx = fixed(b.x, scaleX_), by = fixed(b.y, scaleY_);
    const std::int64_t cx = fixed(c.x, scaleX_), cy = fixed(c.y, scaleY_);
    return std::llabs((bx - ax) * (cy - ay) - (by - ay) * (cx - ax));
}

std::int64_t TriangleSplitter::largestTexel(const DrawVertex& a, const DrawVertex& b,
                                            const DrawVertex& c) const {
    // Texel coordinates cut to whole texels, as the rasteriser takes them.
    std::int64_t texel = 0;
    for (const DrawVertex* p : {&a, &b, &c}) {
        texel = std::max<std::int64_t>(
            texel, std::llabs(mathf::saturateToInt(p->u * static_cast<float>(textureWidth_))));
        texel = std::max<std::int64_t>(
            texel, std::llabs(mathf::saturateToInt(p->v * static_cast<float>(textureHeight_))));
    }
    return texel;
}

bool TriangleSplitter::fits(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) const {
    const std::int64_t area = fixedArea(a, b, c);
    return area <= kLimit && area * largestTexel(a, b, c) <= kLimit;
}

void TriangleSplitter::cut(std::vector<DrawVertex>& vertices, std::vector<int>& indices, int a,
                           int b, int c) const {
    const DrawVertex& va = vertices[static_cast<std::size_t>(a)];
    const DrawVertex& vb = vertices[static_cast<std::size_t>(b)];
    const DrawVertex& vc = vertices[static_cast<std::size_t>(c)];
    if (fits(va, vb, vc)) {
        indices.insert(indices.end(), {a, b, c});
        return;
    }
    // Each level quarters the area; half the limit leaves room for the rounding of corners.
    const double need = static_cast<double>(fixedArea(va, vb, vc)) *
                        static_cast<double>(std::max<std::int64_t>(largestTexel(va, vb, vc), 1));
    int depth = 1;
    while (depth < kMaxDepth && need / std::pow(4.0, depth) > kLimit * 0.5)
        ++depth;
    quarter(vertices, indices, a, b, c, depth);
}

void TriangleSplitter::quarter(std::vector<DrawVertex>& vertices, std::vector<int>& indices, int a,
                               int b, int c, int depth) const {
    if (depth == 0) {
        indices.insert(indices.end(), {a, b, c});
        return;
    }
    // Every edge is halved at its exact midpoint, so two triangles sharing an edge share its
    // cut points too: no pixel between them is left out or drawn twice.
    auto middle = [&](int p, int q) {
        const DrawVertex m =
            midpoint(vertices[static_cast<std::size_t>(p)], vertices[static_cast<std::size_t>(q)]);
        vertices.push_back(m);
        return static_cast<int>(vertices.size()) - 1;
    };
    const int ab = middle(a, b), bc = middle(b, c), ca = middle(c, a);
    quarter(vertices, indices, a, ab, ca, depth - 1);
    quarter(vertices, indices, ab, b, bc, depth - 1);
    quarter(vertices, indices, ca, bc, c, depth - 1);
    quarter(vertices, indices, ab, bc, ca, depth - 1);
}

bool TriangleSplitter::split(std::span<const DrawVertex> vertices, std::span<const int> indices,
                             std::vector<DrawVertex>& outVertices,
                             std::vector<int>& outIndices) const {
    const std::size_t whole = indices.size() - indices.size() % 3;
    auto at = [&](std::size_t i) { return vertices[static_cast<std::size_t>(indices[i])]; };
    std::size_t first = whole;
    for (std::size_t i = 0; i < whole; i += 3) {
        if (!fits(at(i), at(i + 1), at(i + 2))) {
            first = i;
            break;
        }
    }
    if (first == whole)
        return false;
    outVertices.assign(vertices.begin(), vertices.end());
    outIndices.assign(indices.begin(), indices.begin() + static_cast<std::ptrdiff_t>(first));
    for (std::size_t i = first; i < whole; i += 3)
        cut(outVertices, outIndices, indices[i], indices[i + 1], indices[i + 2]);
    return true;
}

}  // namespace engine
