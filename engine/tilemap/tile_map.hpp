#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/math/vector2.hpp"
#include "engine/tilemap/custom_properties.hpp"
#include "engine/tilemap/map_layer.hpp"
#include "engine/tilemap/map_object.hpp"
#include "engine/tilemap/tile_gid.hpp"
#include "engine/tilemap/tileset.hpp"

namespace engine {

// What a gid stands for: its tileset, the tile's local id in it, and the flips it is drawn with.
struct TileLookup {
    const Tileset* tileset = nullptr;
    std::uint32_t localId = 0;
    TileGid gid;
    const TilesetTile* tile() const { return tileset->tile(localId); }
};

// An orthogonal, finite map as read from a Tiled JSON file. Positions are map pixels, y down;
// MapToWorld turns them into world units.
class TileMap {
public:
    static constexpr float kDefaultPixelsPerUnit = 64.0f;

    std::filesystem::path file;
    int width = 0;   // tiles
    int height = 0;  // tiles
    int tileWidth = 0;
    int tileHeight = 0;
    float pixelsPerUnit = kDefaultPixelsPerUnit;
    std::optional<Color> backgroundColor;
    Vector2 parallaxOrigin;  // map pixels; parallax layers line up with the camera here
    std::string className;
    std::string tiledVersion;
    // The order cells are drawn in, which decides how tiles larger than a cell overlap:
    // "right-down" (rows top first, each left to right), "right-up", "left-down" or "left-up".
    std::string renderOrder = "right-down";
    CustomProperties properties;
    std::vector<MapLayer> layers;   // bottom first
    std::vector<Tileset> tilesets;  // by firstGid

    // Wide enough for any two ints; the reader keeps maps far smaller (TileMapLimits).
    std::int64_t pixelWidth() const { return std::int64_t{width} * tileWidth; }
    std::int64_t pixelHeight() const { return std::int64_t{height} * tileHeight; }

    // nullopt for empty cells and for gids no tileset claims.
    std::optional<TileLookup> lookup(TileGid gid) const;

    // Depth first, parents before their children.
    void forEachLayer(const std::function<void(const MapLayer&)>& visit) const;
    // The first layer with that name at any depth; null when none.
    const MapLayer* findLayer(std::string_view name) const;
    // Any object at any depth, for resolving object properties; null when none.
    const MapObject* findObject(int id) const;
    // Every object of every object layer, in drawing order.
    std::vector<const MapObject*> allObjects() const;

    // Tile objects take their tile's class and properties unless they set their own, as in
    // Tiled's own property view; for other objects these read the object alone.
    std::string classOf(const MapObject& object) const;
    const CustomProperty* propertyOf(const MapObject& object, std::string_view name) const;
};

}  // namespace engine
