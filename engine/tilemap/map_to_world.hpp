#pragma once

#include <vector>

#include "engine/math/vector2.hpp"
#include "engine/tilemap/map_layer.hpp"
#include "engine/tilemap/map_object.hpp"
#include "engine/tilemap/tile_map.hpp"
#include "engine/tilemap/world_rect.hpp"

namespace engine {

// Turns map pixels (y down from the map's top edge) into world units (y up from its bottom edge):
// world = ((x + offset.x) / ppu, (mapHeightPx - (y + offset.y)) / ppu). Offsets are a layer's
// totalOffset, so objects in offset groups land where Tiled shows them.
class MapToWorld {
public:
    MapToWorld(float pixelsPerUnit, float mapHeightPixels);
    explicit MapToWorld(const TileMap& map);

    float pixelsPerUnit() const { return ppu_; }
    float length(float pixels) const { return pixels / ppu_; }

    Vector2 point(Vector2 pixels, Vector2 offset = {}) const;
    // x, y is the top-left corner in map pixels.
    WorldRect rect(Vector2 topLeft, Vector2 size, Vector2 offset = {}) const;
    // Points relative to origin in map pixels, each turned to world; order is kept, so a polygon's
    // winding flips with the y axis.
    std::vector<Vector2> points(Vector2 origin, const std::vector<Vector2>& relative,
                                Vector2 offset = {}) const;

    // The object's outline in world units, rotation applied about its position: the four corners
    // of rectangles, text and tile objects (bottom-left first, counter-clockwise on screen), the
    // points of polygons and polylines, the single point of points. Ellipses give their bounding
    // box corners; use bounds() and a circle or capsule for those.
    std::vector<Vector2> outline(const MapObject& object, const MapLayer& layer) const;
    // The object's unrotated box in world units (zero size for points).
    WorldRect bounds(const MapObject& object, const MapLayer& layer) const;
    // One collision shape of the tile in cell (x, y) of a tile layer (see outline() for what each
    // shape gives). The cell's flips are applied as Tiled draws them, diagonal first, then
    // horizontal, then vertical, and a tile larger than the grid sits on the cell's bottom-left
    // corner. Closed shapes keep their winding through flips. Empty for an empty cell.
    std::vector<Vector2> tileShape(const TileMap& map, const MapLayer& layer, int x, int y,
                                   const MapObject& shape) const;
    // One collision shape of a tile object's tile in the object's own space (y up, unrotated,
    // the object's centre at the origin), stretched with the tile over the object's size and
    // flipped as the object is. Empty when no tileset has the tile.
    std::vector<Vector2> tileObjectShape(const TileMap& map, const MapObject& object,
                                         const MapObject& shape) const;
    // Tiled turns clockwise on screen; with y up that is the other way round.
    static float rotationDegrees(const MapObject& object) { return -object.rotation; }

private:
    float ppu_;
    float heightPx_;
};

}  // namespace engine
