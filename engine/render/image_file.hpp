#pragma once

#include <filesystem>
#include <memory>

#include "engine/render/texture.hpp"

namespace engine {

// PNG (and other SDL_image formats) in and out of textures.
class ImageFile {
public:
    // The widest and tallest picture read, in pixels: 1 GiB of RGBA at most, and every pixel
    // product of a texture's sides fits an int.
    static constexpr int kMaxSide = 16384;

    // Throws std::runtime_error naming the file when it is missing, not an image, or larger than
    // kMaxSide either way (a PNG is refused from its header, before it is decoded).
    static std::shared_ptr<Texture> load(const std::filesystem::path& file);
    // Writes width x height pixels (rows from the top) as PNG; throws naming the file on failure.
    static void savePng(const std::filesystem::path& file, int width, int height,
                        const std::vector<Color32>& pixels);
};

}  // namespace engine
