/*
 * Makes sprites out of a texture and a rectangle, or straight from an image file. Both file
 * loaders decode through ImageFile::load and take the whole picture as the rectangle, with a
 * centred pivot. They differ on a missing file: loadFrom looks on disk first and returns null,
 * while loadPng goes straight to the load.
 */
#include "engine/render/sprite.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/render/image_file.hpp"

namespace engine {

// A scale that is zero, negative or NaN becomes 100, because size() divides by it.
Sprite::Sprite(std::shared_ptr<Texture> texture, PixelRect rect, Vector2 pivot, float pixelsPerUnit,
               SpriteBorder border, std::string name)
    : texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f),
      border_(border),
      name_(std::move(name)) {
    if (!texture_)
        throw std::invalid_argument("a sprite needs a texture");
}

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture> texture, PixelRect rect,
                                       Vector2 pivot, float pixelsPerUnit, SpriteBorder border,
                                       std::string name) {
    return std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit, border,
                                    std::move(name));
}

std::shared_ptr<Sprite> Sprite::loadPng(const std::filesystem::path& file) {
    std::shared_ptr<Texture> tex = ImageFile::load(file);
    // Reads the size before the next line moves tex away.
    PixelRect r{0, 0, tex->width(), tex->height()};
    return create(std::move(tex), r, {0.5f, 0.5f}, 100.0f, {}, file.stem().string());
}

std::unique_ptr<Sprite> Sprite::loadFrom(const std::filesystem::path& root, std::string_view name) {
    std::filesystem::path p = root / std::string(name);
    std::error_code ec;
    // "hero" tries root/hero, then root/hero.png; a name with an extension is tried as it stands.
    // With the error_code overload a failed query counts as no file instead of throwing.
    if (!std::filesystem::is_regular_file(p, ec) && p.extension().empty())
        p += ".png";
    if (!std::filesystem::is_regular_file(p, ec))
        return nullptr;
    std::shared_ptr<Texture> tex = ImageFile::load(p);
    PixelRect r{0, 0, tex->width(), tex->height()};
    return std::make_unique<Sprite>(std::move(tex), r, Vector2{0.5f, 0.5f}, 100.0f, SpriteBorder{},
                                    std::string(name));
}

}  // namespace engine
