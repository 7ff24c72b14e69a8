#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/math/vector2.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/texture.hpp"

namespace engine {

// Draws the tiles of one map layer (or the one tile of a tile object, or an image layer's
// picture): one run per tileset picture, so a whole layer costs a draw call or two. Tiles are
// placed in the object's space; the map builder puts layer objects at the world origin. Tiles
// with an animation show the frame of the game's clock. A ParallaxBackground on the same object
// shifts the tiles with the camera and repeats them across the view.
class TileLayerRenderer final : public Renderer {
public:
    static constexpr std::uint32_t kNoAnimation = ~0u;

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
        // Index into the renderer's animations, or kNoAnimation.
        std::uint32_t animation = kNoAnimation;
    };

    // One frame of a tile animation: what the tile shows for durationMs.
    struct Frame {
        Vector2 uv0;
        Vector2 uv1;
        std::uint32_t texture = 0;
        int durationMs = 0;
    };
    struct Animation {
        std::vector<Frame> frames;
        // The frame shown `ms` milliseconds into the animation, which loops. Frames of no
        // length are skipped; an animation of no length shows its first frame.
        const Frame& frameAt(double ms) const;
    };

    TileLayerRenderer() = default;
    TileLayerRenderer(const TileLayerRenderer&) = default;

    // A null texture stands for the generated plain look (the sprite atlas's white square).
    void setTiles(std::vector<std::shared_ptr<Texture>> textures, std::vector<Tile> tiles,
                  std::vector<Animation> animations = {});
    const std::vector<Tile>& tiles() const { return tiles_; }
    const std::vector<std::shared_ptr<Texture>>& textures() const { return textures_; }
    const std::vector<Animation>& animations() const { return animations_; }

    Bounds worldBounds() const override;
    void draw(DrawList& list) override;

private:
    // Where the tiles are drawn this frame: the parallax shift and the copies a repeating
    // layer needs to fill the view.
    struct Placement {
        Vector2 shift;
        int firstX = 0, lastX = 0, firstY = 0, lastY = 0;
        Vector2 step;
    };
    Placement placement() const;

    std::vector<std::shared_ptr<Texture>> textures_;
    std::vector<Tile> tiles_;  // grouped by texture
    std::vector<Animation> animations_;
    Vector2 min_;
    Vector2 max_;
};

}  // namespace engine
