/*
 * Moves pictures between files and memory through SDL surfaces. Loading checks the size twice,
 * from a PNG's header and again on the decoded surface, then converts to RGBA and copies the rows
 * into a new texture. Saving wraps the caller's pixels in a surface and writes that. Failures
 * surface as exceptions, so each surface is freed before one leaves.
 */
#include "engine/render/image_file.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace engine {
namespace {

void checkSize(const std::filesystem::path& file, std::uint64_t width, std::uint64_t height) {
    // Sizes are 64-bit so that a header's full 32-bit value, up to 4294967295, compares without
    // wrapping.
    const auto limit = static_cast<std::uint64_t>(ImageFile::kMaxSide);
    if (width > limit || height > limit)
        throw std::runtime_error(
            fmt::format("{}: the picture is {} x {} pixels, larger than the "
                        "{} x {} a picture may be",
                        file.string(), width, height, limit, limit));
}

// A PNG's size from its header, so a huge one is refused before decoding allocates for it.
void checkPngHeader(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> h{};
    in.read(reinterpret_cast<char*>(h.data()), h.size());
    constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // A short file or another format passes without a verdict here; IMG_Load decides whether it
    // can be read.
    if (!in || !std::equal(kSignature.begin(), kSignature.end(), h.begin()))
        return;
    // PNG stores numbers high byte first: 00 00 04 00 is 1024. Width starts at byte 16 and height
    // at 20, after the signature, chunk length and chunk type.
    auto be = [&](std::size_t at) {
        return (std::uint64_t{h[at]} << 24) | (std::uint64_t{h[at + 1]} << 16) |
               (std::uint64_t{h[at + 2]} << 8) | std::uint64_t{h[at + 3]};
    };
    checkSize(file, be(16), be(20));
}

}  // namespace

std::shared_ptr<Texture> ImageFile::load(const std::filesystem::path& file) {
    checkPngHeader(file);
    SDL_Surface* raw = IMG_Load(file.string().c_str());
    if (!raw)
        throw std::runtime_error(file.string() + ": cannot read image: " + IMG_GetError());
    try {
        // Catches oversized pictures in formats the header check skips. Negative sides become 0
        // first, since the cast would turn them into huge values.
        checkSize(file, static_cast<std::uint64_t>(std::max(raw->w, 0)),
                  static_cast<std::uint64_t>(std::max(raw->h, 0)));
    } catch (...) {
        SDL_FreeSurface(raw);
        throw;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!rgba)
        throw std::runtime_error(file.string() + ": cannot convert image: " + SDL_GetError());
    auto tex = Texture::create(rgba->w, rgba->h, file.filename().string());
    SDL_LockSurface(rgba);
    auto* dst = tex->mutablePixels().data();
    for (int y = 0; y < rgba->h; ++y) {
        // Copied row by row because a surface's pitch may be larger than width * 4.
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
    // Multiplying as size_t keeps large sides from overflowing int before the comparison.
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        throw std::runtime_error(file.string() + ": no picture to write");
    // SDL only reads from the buffer here, whatever the pointer type says.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Color32*>(pixels.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s)
        throw std::runtime_error(file.string() + ": " + SDL_GetError());
    int rc = IMG_SavePNG(s, file.string().c_str());
    // Freed before the result is tested, so both outcomes release it; the pixels still belong to
    // the caller.
    SDL_FreeSurface(s);
    if (rc != 0)
        throw std::runtime_error(file.string() + ": cannot write PNG: " + IMG_GetError());
}

}  // namespace engine
