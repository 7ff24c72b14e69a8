#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/math/vector2.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/texture.hpp"

namespace engine {

// Draws every tile of one map layer: one run per tileset picture, so a whole layer costs a draw
// call or two. Tiles are placed in the object's space (the map builder puts the object at the
// world origin); the object's position moves them all.
class TileLayerRenderer final : public Renderer {
public:
    // One drawn cell. uv0 is the picture's top-left corner, uv1 its bottom-right, before flips.
    struct Tile {
        Vector2 min;
        Vector2 max;
        Vector2 uv0;
        Vector2 uv1;
        bool flipHorizontal = false;
        bool flipVertical = false;
        bool flipDiagonal = false;
        Color32 color{255, 255, 255, 255};
        // Index into the renderer's textures.
        std::uint32_t texture = 0;
    };

    TileLayerRenderer() = default;
    TileLayerRenderer(const TileLayerRenderer&) = default;

    // A null texture stands for the generated plain look (the sprite atlas's white square).
    void setTiles(std::vector<std::shared_ptr<Texture>> textures, std::vector<Tile> tiles);
    const std::vector<Tile>& tiles() const { return tiles_; }
    const std::vector<std::shared_ptr<Texture>>& textures() const { return textures_; }

    Bounds worldBounds() const override;
    void draw(DrawList& list) override;

private:
    std::vector<std::shared_ptr<Texture>> textures_;
    std::vector<Tile> tiles_;  // grouped by texture
    Vector2 min_;
    Vector2 max_;
};

}  // namespace engine
