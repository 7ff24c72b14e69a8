/*
 * Answers questions about a local tile id: extra data by binary search, existence by list or
 * count, and the image rectangle by grid arithmetic.
 */
#include "engine/tilemap/tileset.hpp"

#include <algorithm>

namespace engine {

const TilesetTile* Tileset::tile(std::uint32_t localId) const {
    // Needs tiles sorted by id. The search may stop at the next larger id, hence the equality
    // check.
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
    // With 8 columns, 16-pixel tiles, margin 1 and spacing 2, id 10 gives column 2, row 1, so x =
    // 37, y = 19.
    const int index = static_cast<int>(localId);
    const int col = index % columns;
    const int row = index / columns;
    return {margin + col * (tileWidth + spacing), margin + row * (tileHeight + spacing), tileWidth,
            tileHeight};
}

}  // namespace engine
