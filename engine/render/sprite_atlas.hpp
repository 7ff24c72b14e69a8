#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite.hpp"

namespace engine {

// Packs pictures into one texture so that everything drawn from it batches into few calls.
// Pictures are placed on shelves, tallest first, with a gap so filtering never bleeds. The
// pictures' pixels are read (and painted textures painted) only when the atlas's are.
class SpriteAtlas {
public:
    struct Entry {
        std::string name;
        std::shared_ptr<Texture> picture;
        Vector2 pivot{0.5f, 0.5f};
        float pixelsPerUnit = 100.0f;
        SpriteBorder border;
    };

    // Throws std::runtime_error when the pictures do not fit maxSize x maxSize.
    static SpriteAtlas build(std::vector<Entry> entries, int maxSize = 4096, int padding = 2);

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // Null for an unknown name.
    std::shared_ptr<Sprite> find(std::string_view name) const;
    std::vector<std::string> names() const;

private:
    std::shared_ptr<Texture> texture_;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites_;
};

}  // namespace engine
