/*
 * Looks up a tile's extra data by local id and works out where tiles lie in the tileset picture.
 * The lookup is a binary search, so tiles must stay sorted by id. contains() relies on it for
 * image collections, while a grid set counts an id below tileCount as a tile whether it is listed
 * or not. sourceRect() asks contains() before doing any arithmetic.
 */
#include "engine/tilemap/tileset.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace engine {

const TilesetTile* Tileset::tile(std::uint32_t localId) const {
    const auto it =
        std::lower_bound(tiles.begin(), tiles.end(), localId,
                         [](const TilesetTile& t, std::uint32_t id) { return t.id < id; });
    if (it == tiles.end() || it->id != localId)
        return nullptr;
    return &*it;
}

bool Tileset::contains(std::uint32_t localId) const {
    // Image collections keep ids of deleted tiles unused, so only listed tiles exist there.
    if (isImageCollection())
        return tile(localId) != nullptr;
    return localId < static_cast<std::uint32_t>(std::max(tileCount, 0));
}

Tileset::SourceRect Tileset::sourceRect(std::uint32_t localId) const {
    if (isImageCollection() || columns <= 0 || !contains(localId))
        return {};
    // The reader bounds every part; in 64 bits a set made in code cannot overflow either.
    const std::int64_t index = localId;
    // One step is a tile plus the spacing, counted from the margin. With margin 1, spacing 2, 4
    // columns and 16 x 16 tiles, id 6 is column 2 of row 1: x = 1 + 2 * 18 = 37, y = 1 + 18 = 19.
    const std::int64_t x = margin + index % columns * (std::int64_t{tileWidth} + spacing);
    const std::int64_t y = margin + index / columns * (std::int64_t{tileHeight} + spacing);
    if (x > std::numeric_limits<int>::max() || y > std::numeric_limits<int>::max())
        return {};
    return {static_cast<int>(x), static_cast<int>(y), tileWidth, tileHeight};
}

std::string Tileset::gridProblem(int pictureWidth, int pictureHeight) const {
    if (isImageCollection() || columns <= 0 || tileCount <= 0)
        return {};
    // Rounds up so that a partly filled last row counts: 10 tiles in 4 columns make 3 rows. The
    // extents below add spacing between tiles, not after the last one.
    const std::int64_t rows = (std::int64_t{tileCount} + columns - 1) / columns;
    const std::int64_t width =
        margin + (std::int64_t{columns} - 1) * (std::int64_t{tileWidth} + spacing) + tileWidth;
    const std::int64_t height =
        margin + (rows - 1) * (std::int64_t{tileHeight} + spacing) + tileHeight;
    if (width <= pictureWidth && height <= pictureHeight)
        return {};
    return fmt::format(
        "its {} columns and {} rows of {} x {} pixels (margin {}, spacing {}) "
        "reach {} x {} pixels, past the picture of {} x {}",
        columns, rows, tileWidth, tileHeight, margin, spacing, width, height, pictureWidth,
        pictureHeight);
}

}  // namespace engine
