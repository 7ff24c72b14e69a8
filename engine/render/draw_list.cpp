/*
 * Collects a frame's geometry in shared vertex and index arrays, cut into runs that record where
 * their slice starts and how long it is. A run ends simply when begin() appends the next one;
 * vertex() and triangle() extend the last run, so its slices stay contiguous. sortedRuns() orders
 * run numbers and leaves the arrays as they are.
 */
#include "engine/render/draw_list.hpp"

#include <algorithm>
#include <numeric>

namespace engine {

void DrawList::clear() {
    runs_.clear();
    vertices_.clear();
    indices_.clear();
}

// Only the last run is compared, so coming back to an earlier key and texture after a different
// run opens another run.
void DrawList::begin(const Texture* texture, DrawKey key) {
    if (!runs_.empty()) {
        const Run& open = runs_.back();
        if (open.texture == texture && open.key.layer == key.layer && open.key.order == key.order &&
            open.key.z == key.z)
            return;
    }
    Run r;
    r.key = key;
    r.texture = texture;
    r.firstVertex = static_cast<std::uint32_t>(vertices_.size());
    r.firstIndex = static_cast<std::uint32_t>(indices_.size());
    runs_.push_back(r);
}

std::uint32_t DrawList::vertex(Vector2 position, Color32 color, Vector2 uv) {
    // Vertices added before any begin() go into an untextured run with the default key.
    if (runs_.empty())
        begin(nullptr, {});
    Run& r = runs_.back();
    vertices_.push_back(DrawVertex{position.x, position.y, color, uv.x, uv.y});
    return r.vertexCount++;
}

// Needs an open run, and the three indices must come from vertex() calls made for that run.
void DrawList::triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    Run& r = runs_.back();
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
    r.indexCount += 3;
}

void DrawList::rect(Vector2 min, Vector2 max, Vector2 uv0, Vector2 uv1, Color32 color) {
    std::uint32_t a = vertex({min.x, min.y}, color, {uv0.x, uv1.y});
    std::uint32_t b = vertex({max.x, min.y}, color, {uv1.x, uv1.y});
    std::uint32_t c = vertex({max.x, max.y}, color, {uv1.x, uv0.y});
    std::uint32_t d = vertex({min.x, max.y}, color, {uv0.x, uv0.y});
    quad(a, b, c, d);
}

namespace {

std::uint64_t textureId(const DrawList::Run& r) {
    return r.texture ? r.texture->id() : 0;
}

}  // namespace

std::vector<std::uint32_t> DrawList::sortedRuns() const {
    std::vector<std::uint32_t> order(runs_.size());
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const DrawKey& x = runs_[a].key;
        const DrawKey& y = runs_[b].key;
        if (x.layer != y.layer)
            return x.layer < y.layer;
        if (x.order != y.order)
            return x.order < y.order;
        // Reversed against the two tests above: z 5 draws before z 2, so the nearer run lands on
        // top.
        if (x.z != y.z)
            return x.z > y.z;
        // Equal keys: group by texture (by id, so the order is the same every run) to batch.
        return textureId(runs_[a]) < textureId(runs_[b]);
    });
    return order;
}

}  // namespace engine
