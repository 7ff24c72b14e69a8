/*
 * Turns a grid of solid flags into closed loops of points. Each solid cell emits an edge for every
 * side whose neighbour is empty or off the grid, a multimap then finds the edges leaving a given
 * corner, and the tracing loop follows them end to start until it is back where it began. Edges
 * and corners stay in integer grid coordinates, so corners match exactly; origin and cellSize come
 * in only when a point is written out.
 */
#include "engine/physics/tile_outline.hpp"

#include <cstdint>
#include <unordered_map>

#include "engine/physics/polygon_decomposer.hpp"

namespace engine {
namespace {

struct Edge {
    int x0, y0, x1, y1;
    bool used = false;
};

// The cast to uint32_t keeps a negative y from sign-extending over the half that holds x, so each
// corner has its own key.
std::int64_t key(int x, int y) {
    return (static_cast<std::int64_t>(x) << 32) ^ static_cast<std::uint32_t>(y);
}

int cross(int ax, int ay, int bx, int by) {
    return ax * by - ay * bx;
}

}  // namespace

std::vector<TileOutline::Chain> TileOutline::fromGrid(int width, int height,
                                                      const std::vector<bool>& solid,
                                                      Vector2 origin, Vector2 cellSize) {
    std::vector<Chain> chains;
    if (width <= 0 || height <= 0 ||
        solid.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return chains;
    auto at = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < width && y < height &&
               solid[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x)];
    };
    // Boundary edges of solid cells, each running with the solid on its left.
    std::vector<Edge> edges;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!at(x, y))
                continue;
            // A lone cell at (0, 0) gives (0, 0), (1, 0), (1, 1), (0, 1) and back to the start,
            // which is counter-clockwise with y up.
            if (!at(x, y - 1))
                edges.push_back({x, y, x + 1, y});
            if (!at(x + 1, y))
                edges.push_back({x + 1, y, x + 1, y + 1});
            if (!at(x, y + 1))
                edges.push_back({x + 1, y + 1, x, y + 1});
            if (!at(x - 1, y))
                edges.push_back({x, y + 1, x, y});
        }
    }
    std::unordered_multimap<std::int64_t, std::size_t> from;
    for (std::size_t i = 0; i < edges.size(); ++i)
        from.emplace(key(edges[i].x0, edges[i].y0), i);

    for (std::size_t start = 0; start < edges.size(); ++start) {
        if (edges[start].used)
            continue;
        std::vector<Vector2> loop;
        std::size_t cur = start;
        while (!edges[cur].used) {
            Edge& e = edges[cur];
            e.used = true;
            loop.push_back({origin.x + static_cast<float>(e.x0) * cellSize.x,
                            origin.y + static_cast<float>(e.y0) * cellSize.y});
            // Where two outgoing edges meet (cells touching at a corner), the sharpest left
            // turn keeps to the same cell, so each outline stays simple.
            std::size_t next = edges.size();
            int best = -2;
            auto range = from.equal_range(key(e.x1, e.y1));
            for (auto it = range.first; it != range.second; ++it) {
                const Edge& n = edges[it->second];
                // The start edge stays a candidate although it is used, so that the walk can close
                // on it and end the while loop.
                if (n.used && it->second != start)
                    continue;
                int dx0 = e.x1 - e.x0, dy0 = e.y1 - e.y0;
                int dx1 = n.x1 - n.x0, dy1 = n.y1 - n.y0;
                // With cells (0, 0) and (1, 1) solid, arriving at corner (1, 1) in direction (0,
                // 1) offers (-1, 0) with cross 1 and (1, 0) with cross -1; the first wins and
                // stays on cell (0, 0).
                int c = cross(dx0, dy0, dx1, dy1);
                int score = c > 0 ? 1 : (c == 0 ? 0 : -1);
                if (score > best) {
                    best = score;
                    next = it->second;
                }
            }
            if (next == edges.size())
                break;
            cur = next;
        }
        Chain chain;
        chain.points = PolygonDecomposer::clean(loop, true, 1e-4f);
        if (chain.points.size() >= 3)
            chains.push_back(std::move(chain));
    }
    return chains;
}

}  // namespace engine
