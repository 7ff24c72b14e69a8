/*
 * Moves pictures between image files and 32-bit RGBA pixels by way of SDL surfaces. Whatever
 * format a file has, load() converts it to RGBA32 before copying, and savePng() wraps the caller's
 * pixels in a surface of that same layout.
 */
#include "engine/render/image_file.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <stdexcept>

namespace engine {

std::shared_ptr<Texture> ImageFile::load(const std::filesystem::path& file) {
    SDL_Surface* raw = IMG_Load(file.string().c_str());
    if (!raw)
        throw std::runtime_error(file.string() + ": cannot read image: " + IMG_GetError());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    // The conversion made a separate surface, so the loaded one can go before the result is
    // checked, on success and failure alike.
    SDL_FreeSurface(raw);
    if (!rgba)
        throw std::runtime_error(file.string() + ": cannot convert image: " + SDL_GetError());
    auto tex = Texture::create(rgba->w, rgba->h, file.filename().string());
    SDL_LockSurface(rgba);
    auto* dst = tex->mutablePixels().data();
    // The surface may pad its rows, so the source steps by pitch in bytes while the destination
    // steps by width in pixels.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(dst + static_cast<std::ptrdiff_t>(y) * rgba->w,
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    tex->apply();
    return tex;
}

void ImageFile::savePng(const std::filesystem::path& file, int width, int height,
                        const std::vector<Color32>& pixels) {
    // The product is taken in size_t so that large dimensions do not overflow int.
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        throw std::runtime_error(file.string() + ": no picture to write");
    // SDL only reads from the buffer here, whatever the pointer type says.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Color32*>(pixels.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s)
        throw std::runtime_error(file.string() + ": " + SDL_GetError());
    int rc = IMG_SavePNG(s, file.string().c_str());
    // Frees only the surface; the pixels still belong to the caller. It runs before rc is tested
    // so that the throw below does not leak it.
    SDL_FreeSurface(s);
    if (rc != 0)
        throw std::runtime_error(file.string() + ": cannot write PNG: " + IMG_GetError());
}

}  // namespace engine
