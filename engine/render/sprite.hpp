#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/vector2.hpp"
#include "engine/render/texture.hpp"

namespace engine {

// Border widths in pixels for nine-slice drawing.
struct SpriteBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    constexpr bool operator==(const SpriteBorder&) const = default;
};

// A rectangle of a texture (often of an atlas) with the pivot, scale and border that say how it
// sits in the world. Sizes in world units are pixels / pixelsPerUnit.
class Sprite {
public:
    Sprite(std::shared_ptr<Texture> texture, PixelRect rect, Vector2 pivot = {0.5f, 0.5f},
           float pixelsPerUnit = 100.0f, SpriteBorder border = {}, std::string name = {});

    // Same as the constructor; the pivot is normalised (0,0 bottom-left .. 1,1 top-right).
    static std::shared_ptr<Sprite> create(std::shared_ptr<Texture> texture, PixelRect rect,
                                          Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f, SpriteBorder border = {},
                                          std::string name = {});

    // A PNG file as one sprite (pivot at the centre, 100 pixels per unit). Throws
    // std::runtime_error naming the file when it cannot be read.
    static std::shared_ptr<Sprite> loadPng(const std::filesystem::path& file);
    // Loader for Resources::load<Sprite>("sprites/x.png"); a name without extension tries .png.
    static std::unique_ptr<Sprite> loadFrom(const std::filesystem::path& root,
                                            std::string_view name);

    const std::string& name() const { return name_; }
    Texture* texture() const { return texture_.get(); }
    const std::shared_ptr<Texture>& sharedTexture() const { return texture_; }
    PixelRect rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    SpriteBorder border() const { return border_; }
    // World-unit size of the whole rectangle.
    Vector2 size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }

    // Texture coordinates of the rectangle (v down, as textures are stored).
    float u0() const { return static_cast<float>(rect_.x) / texture_->width(); }
    float u1() const { return static_cast<float>(rect_.x + rect_.width) / texture_->width(); }
    float v0() const { return static_cast<float>(rect_.y) / texture_->height(); }
    float v1() const { return static_cast<float>(rect_.y + rect_.height) / texture_->height(); }

private:
    std::shared_ptr<Texture> texture_;
    PixelRect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_;
    SpriteBorder border_;
    std::string name_;
};

}  // namespace engine
