#pragma once

#include <memory>
#include <string>

#include "engine/math/color.hpp"
#include "engine/math/vector2.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite.hpp"

namespace engine {

// Draws a sprite at its transform. Simple mode draws the sprite at its own size; Sliced keeps
// the border pixels unscaled and stretches the middle to `size`; Tiled repeats the sprite over
// `size` from the bottom-left corner, cutting the last row and column.
class SpriteRenderer : public Renderer {
public:
    enum class DrawMode { Simple, Sliced, Tiled };

    SpriteRenderer() = default;
    SpriteRenderer(const SpriteRenderer&) = default;
    static void describe(TypeBuilder<SpriteRenderer>& t);

    // Null draws nothing. setSpriteName looks the name up through Sprites.
    const std::shared_ptr<Sprite>& sprite() const;
    void setSprite(std::shared_ptr<Sprite> sprite);
    void setSpriteName(std::string name);
    const std::string& spriteName() const { return spriteName_; }

    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    bool flipX() const { return flipX_; }
    void setFlipX(bool f) { flipX_ = f; }
    bool flipY() const { return flipY_; }
    void setFlipY(bool f) { flipY_ = f; }
    DrawMode drawMode() const { return drawMode_; }
    void setDrawMode(DrawMode m) { drawMode_ = m; }
    // The drawn size in world units for Sliced and Tiled (the sprite's own size for Simple).
    Vector2 size() const;
    void setSize(Vector2 s) { size_ = s; }

    // Null uses the default look.
    const std::shared_ptr<Material>& material() const { return material_; }
    void setMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }

    Bounds worldBounds() const override;
    void draw(DrawList& list) override;

private:
    struct Frame;
    void emit(DrawList& list, const Frame& f, float x0, float y0, float x1, float y1, float fu0,
              float fv0, float fu1, float fv1) const;

    std::string spriteName_;
    mutable std::string resolvedName_;
    mutable std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::white();
    bool flipX_ = false;
    bool flipY_ = false;
    DrawMode drawMode_ = DrawMode::Simple;
    Vector2 size_{1.0f, 1.0f};
    std::shared_ptr<Material> material_;
};

}  // namespace engine
