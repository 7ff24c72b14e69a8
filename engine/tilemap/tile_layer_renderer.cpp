/*
 * Turns a map layer's tiles into textured quads. setTiles() groups the tiles by texture index and
 * measures the box around them once; draw() then walks them in that order and opens a new run on
 * the draw list when the index changes, while worldBounds() moves the measured box to the object's
 * position. Both read what setTiles() left behind, so a change of tiles has to go through it.
 */
#include "engine/tilemap/tile_layer_renderer.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/transform.hpp"
#include "engine/render/sprites.hpp"

namespace engine {
namespace {

// The picture corner shown at display corner (s, t), s right and t down, each 0 or 1. Tiled
// flips diagonally first, then horizontally, then vertically; undoing them runs backwards.
Vector2 cornerUv(const TileLayerRenderer::Tile& tile, float s, float t) {
    // With the horizontal and diagonal flags set, display corner (0, 0) becomes (1, 0) and then
    // (0, 1): the picture's bottom-left lands at the top left, a clockwise quarter turn.
    if (tile.flipVertical)
        t = 1.0f - t;
    if (tile.flipHorizontal)
        s = 1.0f - s;
    if (tile.flipDiagonal)
        std::swap(s, t);
    return {tile.uv0.x + (tile.uv1.x - tile.uv0.x) * s, tile.uv0.y + (tile.uv1.y - tile.uv0.y) * t};
}

}  // namespace

void TileLayerRenderer::setTiles(std::vector<std::shared_ptr<Texture>> textures,
                                 std::vector<Tile> tiles) {
    textures_ = std::move(textures);
    // Unsorted tiles would split into many runs, as draw() begins one at each change of index. The
    // stable sort keeps the caller's order within a texture.
    std::stable_sort(tiles.begin(), tiles.end(),
                     [](const Tile& a, const Tile& b) { return a.texture < b.texture; });
    tiles_ = std::move(tiles);
    min_ = max_ = {};
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        const Tile& t = tiles_[i];
        min_ = i == 0 ? t.min : Vector2{std::min(min_.x, t.min.x), std::min(min_.y, t.min.y)};
        max_ = i == 0 ? t.max : Vector2{std::max(max_.x, t.max.x), std::max(max_.y, t.max.y)};
    }
}

Bounds TileLayerRenderer::worldBounds() const {
    const Vector3 at = transform().position();
    const Vector2 shift{at.x, at.y};
    Bounds b(Vector3(min_ + shift), Vector3::zero());
    b.encapsulate(Vector3(max_ + shift));
    return b;
}

void TileLayerRenderer::draw(DrawList& list) {
    if (tiles_.empty())
        return;
    const Vector3 at = transform().position();
    const Vector2 shift{at.x, at.y};
    const DrawKey key = drawKey();
    const Vector2 plainUv = Sprites::plainUv();
    // ~0u stands for no run open yet, so the first tile begins one.
    std::uint32_t open = ~0u;
    // Neighbouring tiles overlap by a device pixel: rasterisers that round shared edges apart
    // would otherwise let the background through in thin lines.
    const Vector2 bleed{list.pixelSize() * 0.5f, list.pixelSize() * 0.5f};
    for (const Tile& tile : tiles_) {
        const Texture* texture = textures_[tile.texture].get();
        const bool plain = texture == nullptr;
        if (tile.texture != open) {
            list.begin(plain ? Sprites::plainTexture() : texture, key);
            open = tile.texture;
        }
        const Vector2 lo = tile.min + shift - bleed;
        const Vector2 hi = tile.max + shift + bleed;
        const auto uv = [&](float s, float t) { return plain ? plainUv : cornerUv(tile, s, t); };
        // World y points up, so the display's top-left corner takes hi.y and goes with the
        // picture's top-left, uv (0, 0).
        const std::uint32_t a = list.vertex({lo.x, hi.y}, tile.color, uv(0, 0));
        const std::uint32_t b = list.vertex({hi.x, hi.y}, tile.color, uv(1, 0));
        const std::uint32_t c = list.vertex({hi.x, lo.y}, tile.color, uv(1, 1));
        const std::uint32_t d = list.vertex({lo.x, lo.y}, tile.color, uv(0, 1));
        list.quad(a, b, c, d);
    }
}

}  // namespace engine
