/*
 * Turns a grid of solid and empty cells into merged shapes, either stacked rectangles or closed
 * outlines. For outlines, each side between a solid and an empty cell becomes a directed unit
 * edge, the edges are indexed by the corner they leave, and walks along them give the loops.
 * Everything is worked out in whole cells and corners, so comparisons are exact, and GridPlacement
 * is applied only when points are written out. Cells count y down, corners count y up.
 */
#include "engine/tilemap/solid_runs.hpp"

#include <array>
#include <map>
#include <stdexcept>
#include <utility>

#include "engine/tilemap/map_to_world.hpp"

namespace engine {
namespace {

// Lattice corners are counted with y up from the grid's bottom edge, so outlines come out with
// the winding the world uses.
struct Corner {
    int x = 0;
    int y = 0;
};

// Counter-clockwise order matters: adding 1 modulo 4 turns left, adding 3 turns right, and the
// value also indexes kStep.
enum Dir { kEast = 0, kNorth = 1, kWest = 2, kSouth = 3 };

constexpr std::array<Corner, 4> kStep{{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};

// One unit side of a solid cell, running one step from its corner. A walk marks it used, so no
// later walk starts from it.
struct Edge {
    Corner from;
    int dir = kEast;
    bool used = false;
};

}  // namespace

GridPlacement GridPlacement::of(const TileMap& map, const MapLayer& layer) {
    const MapToWorld world(map);
    return {world.point({0.0f, 0.0f}, layer.totalOffset),
            {world.length(static_cast<float>(map.tileWidth)),
             world.length(static_cast<float>(map.tileHeight))}};
}

SolidRuns::SolidRuns(int width, int height, std::vector<bool> solid)
    : width_(width), height_(height), solid_(std::move(solid)) {
    // Negative sizes are refused before the casts, which would turn them into huge counts. The
    // product is taken in size_t so that a large grid does not overflow int.
    if (width_ < 0 || height_ < 0 ||
        solid_.size() != static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_))
        throw std::invalid_argument("SolidRuns: the cell count does not match width x height");
}

// Throws std::invalid_argument, through the constructor, when the layer's tile count differs from
// its width times height.
SolidRuns SolidRuns::fromLayer(const MapLayer& layer, const std::function<bool(TileGid)>& isSolid) {
    std::vector<bool> cells(layer.tiles.size());
    for (std::size_t i = 0; i < layer.tiles.size(); ++i)
        cells[i] = !layer.tiles[i].empty() && isSolid(layer.tiles[i]);
    return SolidRuns(layer.width, layer.height, std::move(cells));
}

bool SolidRuns::solid(int x, int y) const {
    // Outside counts as empty. outlines() asks about neighbours beyond the border and relies on
    // this to close shapes there.
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return false;
    return solid_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                  static_cast<std::size_t>(x)];
}

std::vector<SolidRuns::CellRect> SolidRuns::cellRects() const {
    std::vector<CellRect> rects;
    std::map<std::pair<int, int>, std::size_t> open;  // run [x0, x1) -> rect still growing down
    for (int y = 0; y < height_; ++y) {
        std::map<std::pair<int, int>, std::size_t> next;
        for (int x = 0; x < width_;) {
            if (!solid(x, y)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < width_ && solid(x, y))
                ++x;
            // A rectangle grows only when the row above had exactly the same run. For rows "##.",
            // "##." and "###", the first two give one 2 x 2 rectangle, while the run [0, 3) starts
            // a new one of height 1.
            const std::pair<int, int> run{start, x};
            if (const auto it = open.find(run); it != open.end()) {
                ++rects[it->second].height;
                next.emplace(run, it->second);
            } else {
                rects.push_back({start, y, x - start, 1});
                next.emplace(run, rects.size() - 1);
            }
        }
        // Runs not met again in this row are dropped here, so a rectangle cannot resume below a
        // gap.
        open = std::move(next);
    }
    return rects;
}

std::vector<WorldRect> SolidRuns::rectangles(const GridPlacement& placement) const {
    std::vector<WorldRect> out;
    for (const CellRect& r : cellRects()) {
        const float left = placement.topLeft.x + static_cast<float>(r.x) * placement.cellSize.x;
        const float top = placement.topLeft.y - static_cast<float>(r.y) * placement.cellSize.y;
        out.push_back({{left, top - static_cast<float>(r.height) * placement.cellSize.y},
                       {left + static_cast<float>(r.width) * placement.cellSize.x, top}});
    }
    return out;
}

std::vector<SolidOutline> SolidRuns::outlines(const GridPlacement& placement) const {
    // Solid cell (cx, cy) with cy counted up from the bottom row.
    auto solidUp = [&](int cx, int cy) { return solid(cx, height_ - 1 - cy); };

    // Unit boundary edges, each with solid on its left.
    std::vector<Edge> edges;
    // A side shared by two solid cells gives no edge, so only the boundary remains. A lone cell at
    // (0, 0) gives (0, 0) east, (1, 0) north, (1, 1) west and (0, 1) south, a counter-clockwise
    // loop.
    for (int cy = 0; cy < height_; ++cy) {
        for (int cx = 0; cx < width_; ++cx) {
            if (!solidUp(cx, cy))
                continue;
            if (!solidUp(cx, cy - 1))
                edges.push_back({{cx, cy}, kEast});
            if (!solidUp(cx + 1, cy))
                edges.push_back({{cx + 1, cy}, kNorth});
            if (!solidUp(cx, cy + 1))
                edges.push_back({{cx + 1, cy + 1}, kWest});
            if (!solidUp(cx - 1, cy))
                edges.push_back({{cx, cy + 1}, kSouth});
        }
    }
    // At most two boundary edges leave any corner (two cells touching only there).
    const int cornersWide = width_ + 1;
    // Corners number one more than cells in each direction; -1 marks a free place.
    std::vector<std::array<int, 2>> leaving(
        static_cast<std::size_t>(cornersWide) * static_cast<std::size_t>(height_ + 1), {-1, -1});
    auto slot = [&](Corner c) {
        return static_cast<std::size_t>(c.y) * static_cast<std::size_t>(cornersWide) +
               static_cast<std::size_t>(c.x);
    };
    for (std::size_t i = 0; i < edges.size(); ++i) {
        auto& out = leaving[slot(edges[i].from)];
        (out[0] < 0 ? out[0] : out[1]) = static_cast<int>(i);
    }

    auto toWorld = [&](Corner c) {
        return Vector2{
            placement.topLeft.x + static_cast<float>(c.x) * placement.cellSize.x,
            placement.topLeft.y - static_cast<float>(height_ - c.y) * placement.cellSize.y};
    };

    std::vector<SolidOutline> result;
    auto emit = [&](const std::vector<Corner>& loop) {
        const std::size_t n = loop.size();
        if (n < 4)
            return;
        SolidOutline outline;
        // The signed area tells outside from hole. A lone cell's corners sum to 2, twice its area
        // of 1 and positive; a hole is walked clockwise and comes out negative.
        long long twiceArea = 0;
        for (std::size_t k = 0; k < n; ++k) {
            const Corner& prev = loop[(k + n - 1) % n];
            const Corner& here = loop[k];
            const Corner& next = loop[(k + 1) % n];
            twiceArea +=
                static_cast<long long>(here.x) * next.y - static_cast<long long>(next.x) * here.y;
            // Neighbouring corners are one unit apart, so equal steps before and after mean no
            // bend. A 3 x 1 run passes 8 corners and keeps 4.
            const bool straight =
                here.x - prev.x == next.x - here.x && here.y - prev.y == next.y - here.y;
            if (!straight)
                outline.points.push_back(toWorld(here));
        }
        outline.hole = twiceArea < 0;
        result.push_back(std::move(outline));
    };

    // Starting from every edge not yet used finds separate regions and holes alike.
    for (std::size_t first = 0; first < edges.size(); ++first) {
        if (edges[first].used)
            continue;
        // The corners the walk passes, split wherever it comes back to a corner it already
        // passed: a hole meeting the outside at one corner becomes its own loop, and no loop
        // touches itself.
        std::vector<Corner> walk;
        std::map<std::pair<int, int>, std::size_t> seen;  // corner -> index in walk
        auto pass = [&](Corner c) {
            const std::pair<int, int> key{c.x, c.y};
            if (const auto it = seen.find(key); it != seen.end()) {
                const std::size_t from = it->second;
                emit(std::vector<Corner>(walk.begin() + static_cast<std::ptrdiff_t>(from),
                                         walk.end()));
                // The cut corners must be forgotten, or their stored indexes would point past the
                // shortened walk. If P Q R S T comes back to Q, then Q R S T is emitted, P stays,
                // and Q is added again at index 1.
                for (std::size_t k = from; k < walk.size(); ++k)
                    seen.erase({walk[k].x, walk[k].y});
                walk.resize(from);
            }
            seen.emplace(key, walk.size());
            walk.push_back(c);
        };
        int current = static_cast<int>(first);
        while (true) {
            Edge& e = edges[static_cast<std::size_t>(current)];
            e.used = true;
            pass(e.from);
            const Corner end{e.from.x + kStep[static_cast<std::size_t>(e.dir)].x,
                             e.from.y + kStep[static_cast<std::size_t>(e.dir)].y};
            // Turning left first keeps to the cell being followed, so regions that meet only at
            // a corner stay separate loops.
            int chosen = -1;
            // Left, straight, then right: heading east tries north, east and south. Turning back
            // is left out, as an edge the other way along the same side would need solid cells on
            // both sides.
            for (const int turn : {1, 0, 3}) {
                const int want = (e.dir + turn) % 4;
                for (const int candidate : leaving[slot(end)]) {
                    if (candidate < 0)
                        continue;
                    const Edge& c = edges[static_cast<std::size_t>(candidate)];
                    // The first edge is accepted although it is used, because meeting it again is
                    // how the walk knows it has closed.
                    if (c.dir == want && (!c.used || candidate == static_cast<int>(first))) {
                        chosen = candidate;
                        break;
                    }
                }
                if (chosen >= 0)
                    break;
            }
            if (chosen < 0 || chosen == static_cast<int>(first))
                break;
            current = chosen;
        }
        emit(walk);
    }
    return result;
}

}  // namespace engine
