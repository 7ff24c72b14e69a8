#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/math/vector2.hpp"
#include "engine/tilemap/custom_properties.hpp"
#include "engine/tilemap/map_object.hpp"
#include "engine/tilemap/tile_gid.hpp"

namespace engine {

enum class LayerKind { Tiles, Objects, Image, Group };

// One layer of a map; which fields mean something depends on kind. Group layers hold their
// children in order, bottom first, as Tiled draws them.
struct MapLayer {
    LayerKind kind = LayerKind::Tiles;
    int id = 0;
    std::string name;
    std::string className;
    bool visible = true;
    float opacity = 1.0f;
    Vector2 offset;  // this layer's own offset, map pixels
    Vector2 parallax{1.0f, 1.0f};
    Color tint = Color::white();  // white when Tiled wrote no tint
    CustomProperties properties;

    // Folded down from the enclosing groups: Tiled adds offsets and multiplies opacity, tint and
    // parallax, and a hidden group hides everything in it.
    Vector2 totalOffset;
    float totalOpacity = 1.0f;
    Color totalTint = Color::white();
    Vector2 totalParallax{1.0f, 1.0f};
    bool shown = true;

    // Tiles: row-major, top row first, flip flags kept.
    int width = 0;
    int height = 0;
    std::vector<TileGid> tiles;

    // Objects
    std::vector<MapObject> objects;
    std::string drawOrder = "topdown";

    // Image
    std::filesystem::path image;  // resolved from the map's folder; empty when none is set
    std::string imageSource;      // as written in the file
    bool repeatX = false;
    bool repeatY = false;

    // Group
    std::vector<MapLayer> children;

    // Tiles only; (0, 0) is the top-left cell. Out-of-range cells read as empty.
    TileGid tileAt(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return TileGid{};
        return tiles[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x)];
    }
};

}  // namespace engine
