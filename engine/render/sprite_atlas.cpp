/*
 * Lays pictures out in one square texture and hands out a named sprite for each. build() sorts the
 * pictures by height and has pack() try growing squares until they all fit, using only their
 * sizes; the pixels are copied later by a callback stored in the texture.
 */
#include "engine/render/sprite_atlas.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace engine {
namespace {

struct Place {
    std::size_t entry;
    int x;
    int y;
};

// Shelf packing at a fixed width; false when it runs out of height.
bool pack(const std::vector<SpriteAtlas::Entry>& e, const std::vector<std::size_t>& order, int size,
          int pad, std::vector<Place>& out) {
    out.clear();
    int x = pad, y = pad, shelf = 0;
    for (std::size_t i : order) {
        int w = e[i].picture->width(), h = e[i].picture->height();
        if (w + 2 * pad > size)
            return false;
        // Starts a new shelf below the tallest picture of this one. With size 64 and pad 2, a
        // second picture 30 wide would need 34 + 30 + 2 = 66, so it moves down.
        if (x + w + pad > size) {
            x = pad;
            y += shelf + pad;
            shelf = 0;
        }
        if (y + h + pad > size)
            return false;
        out.push_back({i, x, y});
        x += w + pad;
        shelf = std::max(shelf, h);
    }
    return true;
}

}  // namespace

SpriteAtlas SpriteAtlas::build(std::vector<Entry> entries, int maxSize, int padding) {
    std::vector<std::size_t> order(entries.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Sorts indices, so Place::entry still refers to the caller's order; the stable sort keeps
    // pictures of equal height in that order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return entries[a].picture->height() > entries[b].picture->height();
    });
    std::vector<Place> places;
    int size = 64;
    while (!pack(entries, order, size, padding, places)) {
        size *= 2;
        if (size > maxSize)
            throw std::runtime_error("sprite atlas: the pictures do not fit " +
                                     std::to_string(maxSize) + " pixels square");
    }
    SpriteAtlas atlas;
    struct Piece {
        PixelRect rect;
        std::shared_ptr<Texture> picture;
    };
    // Holds its own shared pointers, because the painting can happen after build() has returned
    // and entries is gone.
    std::vector<Piece> pieces;
    for (const Place& p : places) {
        const Entry& e = entries[p.entry];
        PixelRect r{p.x, p.y, e.picture->width(), e.picture->height()};
        pieces.push_back({r, e.picture});
    }
    // Put together (and painted pictures painted) when the atlas is first drawn or read.
    atlas.texture_ =
        Texture::createPainted(size, size, "atlas", [pieces = std::move(pieces)](Texture& t) {
            t.fill({255, 255, 255, 0});
            for (const Piece& piece : pieces)
                t.setPixels(piece.rect, piece.picture->pixels());
        });
    for (const Place& p : places) {
        const Entry& e = entries[p.entry];
        PixelRect r{p.x, p.y, e.picture->width(), e.picture->height()};
        // If a name repeats, the sprite placed last replaces the earlier one.
        atlas.sprites_[e.name] =
            Sprite::create(atlas.texture_, r, e.pivot, e.pixelsPerUnit, e.border, e.name);
    }
    return atlas;
}

std::shared_ptr<Sprite> SpriteAtlas::find(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : it->second;
}

// The names come out sorted, as the map keeps them.
std::vector<std::string> SpriteAtlas::names() const {
    std::vector<std::string> out;
    for (const auto& [n, s] : sprites_)
        out.push_back(n);
    return out;
}

}  // namespace engine
