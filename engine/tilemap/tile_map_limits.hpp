#pragma once

#include <cstdint>

namespace engine {

// The largest map the reader takes. Every product of these (a layer's cells, a map's size in
// pixels, a tile's place in its tileset's picture) fits an int many times over, and pixel
// positions stay where a float still holds whole pixels. content/levels/README.md lists them.
struct TileMapLimits {
    // Width or height of a map or tile layer, in tiles.
    static constexpr int kMaxTiles = 4096;
    // Width or height of the map's cells and of a tileset's tiles, in pixels.
    static constexpr int kMaxTileSize = 1024;
    // A tileset's spacing between tiles and margin around them, in pixels.
    static constexpr int kMaxSpacing = 1024;
    static constexpr int kMaxColumns = 16384;
    static constexpr int kMaxTileCount = 65536;
    // The highest tile id a gid can hold; the bits above are flip flags.
    static constexpr std::uint32_t kMaxGid = 0x0FFFFFFFu;
    // Object, point and offset coordinates and object sizes, in map pixels either way (2^24).
    static constexpr double kMaxCoordinate = 16777216.0;
    static constexpr double kMinPixelsPerUnit = 1.0;
    static constexpr double kMaxPixelsPerUnit = 4096.0;
    static constexpr int kMaxTextPixelSize = 1024;
    // One frame of a tile animation, in milliseconds.
    static constexpr int kMaxFrameDuration = 3600000;
};

}  // namespace engine
