#pragma once

#include <vector>

#include "engine/math/vector2.hpp"

namespace engine {

// Outlines of solid tile regions as closed chains, so that a body moving along a run of tiles
// meets one smooth surface instead of a seam at every tile. Each chain runs with the solid on
// its left (counter-clockwise around ground, clockwise around holes): give it to an
// EdgeCollider2D with closed and oneSided set.
class TileOutline {
public:
    struct Chain {
        std::vector<Vector2> points;
    };

    // `solid` is row-major, width x height, row 0 at the bottom; cell (x, y) covers
    // origin + cellSize * [x, x + 1] x [y, y + 1]. Cells touching only at a corner get
    // separate outlines.
    static std::vector<Chain> fromGrid(int width, int height, const std::vector<bool>& solid,
                                       Vector2 origin = {}, Vector2 cellSize = {1.0f, 1.0f});
};

}  // namespace engine
