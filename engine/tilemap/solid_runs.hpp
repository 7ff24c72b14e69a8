#pragma once

#include <functional>
#include <vector>

#include "engine/math/vector2.hpp"
#include "engine/tilemap/map_layer.hpp"
#include "engine/tilemap/tile_gid.hpp"
#include "engine/tilemap/tile_map.hpp"
#include "engine/tilemap/world_rect.hpp"

namespace engine {

// Where a grid of cells sits in the world: the world position of its top-left corner and the
// world size of one cell.
struct GridPlacement {
    Vector2 topLeft;
    Vector2 cellSize{1.0f, 1.0f};

    // A tile layer of map, with the layer's offsets, in world units (y up).
    static GridPlacement of(const TileMap& map, const MapLayer& layer);
};

// The boundary of one connected solid region (cells touching by an edge; a corner alone does not
// join them). Outer boundaries run counter-clockwise with y up, holes clockwise, so the solid side
// is always on the left. Closed: the last point joins the first, which is not repeated.
struct SolidOutline {
    std::vector<Vector2> points;
    bool hole = false;
};

// Merges the solid cells of a tile grid into few shapes for the physics layer: rectangles (row
// runs, stacked when the rows below have the same run) and outlines, whose chain shapes have no
// seams between tiles for a body to catch on.
class SolidRuns {
public:
    // Cells by row, top row first, as tile layers store them.
    SolidRuns(int width, int height, std::vector<bool> solid);
    // Empty cells are never solid; isSolid sees each non-empty gid with its flip flags.
    static SolidRuns fromLayer(const MapLayer& layer, const std::function<bool(TileGid)>& isSolid);

    int width() const { return width_; }
    int height() const { return height_; }
    bool solid(int x, int y) const;

    // In cells, x right and y down from the top-left cell.
    struct CellRect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool operator==(const CellRect&) const = default;
    };
    std::vector<CellRect> cellRects() const;

    std::vector<WorldRect> rectangles(const GridPlacement& placement) const;
    std::vector<SolidOutline> outlines(const GridPlacement& placement) const;

private:
    int width_;
    int height_;
    std::vector<bool> solid_;
};

}  // namespace engine
