#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/math/vector2.hpp"
#include "engine/tilemap/custom_properties.hpp"
#include "engine/tilemap/map_object.hpp"

namespace engine {

struct TileFrame {
    std::uint32_t tileId = 0;  // local id in the same tileset
    int durationMs = 0;
};

// The tiles that carry more than a grid position: properties, class, collision, animation, or
// their own image in an image collection.
struct TilesetTile {
    std::uint32_t id = 0;  // local id
    std::string className;
    CustomProperties properties;
    std::vector<MapObject> collision;  // in tile pixels, from the tile's top-left corner
    std::vector<TileFrame> animation;
    float probability = 1.0f;
    std::filesystem::path image;  // image collections only
    int imageWidth = 0;
    int imageHeight = 0;
};

// A tileset as a map uses it: embedded or read from an external .tsj.
struct Tileset {
    std::uint32_t firstGid = 1;
    std::string name;
    std::string className;
    std::filesystem::path source;  // the external file; empty when embedded
    int tileWidth = 0;
    int tileHeight = 0;
    int tileCount = 0;
    int columns = 0;  // 0 for image collections
    int spacing = 0;
    int margin = 0;
    Vector2 tileOffset;
    std::string objectAlignment = "unspecified";
    std::filesystem::path image;  // empty for image collections
    int imageWidth = 0;
    int imageHeight = 0;
    CustomProperties properties;
    std::vector<TilesetTile> tiles;  // sorted by id

    bool isImageCollection() const { return image.empty() && columns <= 0; }
    // The tile's extra data; null when the tile has none.
    const TilesetTile* tile(std::uint32_t localId) const;
    // Whether localId names a tile of this set.
    bool contains(std::uint32_t localId) const;
    // The tile's rectangle in the tileset image, pixels; zero size for image collections.
    struct SourceRect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    SourceRect sourceRect(std::uint32_t localId) const;
    // What is wrong when the tile grid reaches past a picture of that size; empty when every
    // tile lies inside it. Image collections have no grid.
    std::string gridProblem(int pictureWidth, int pictureHeight) const;
};

}  // namespace engine
