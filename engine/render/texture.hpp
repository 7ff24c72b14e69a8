#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/color.hpp"

namespace engine {

// One 8-bit RGBA pixel, in memory order r, g, b, a.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr bool operator==(const Color32&) const = default;
    static Color32 from(const Color& c);
    Color toColor() const;
};

// A pixel rectangle, origin at the top-left of the texture.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

// RGBA pixels kept on the CPU. Graphics devices upload a texture the first time they draw it and
// again after each apply(), so edits are cheap to batch. Textures are shared by pointer
// (std::shared_ptr); devices forget their copy when the texture is destroyed.
class Texture {
public:
    enum class Format { RGBA32 };

    Texture(int width, int height, std::string name = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> create(int width, int height, std::string name = {});
    // A texture whose pixels `paint` fills the first time anything reads or writes them (a
    // device's upload included), so pictures a run never shows cost nothing. Its size, name and
    // id are known at once. The painter gets a plain texture of the same size and name to paint
    // into. One thread may paint it ahead (paint()) while another goes on: a use
    // meanwhile waits for that painting rather than starting its own.
    using Painter = std::function<void(Texture&)>;
    static std::shared_ptr<Texture> createPainted(int width, int height, std::string name,
                                                  Painter paint);
    // False until a painted texture has been painted; true for any other.
    bool painted() const { return !unpainted_.load(std::memory_order_acquire); }
    // Paints a painted texture now, if it is not yet.
    void paint() const { static_cast<void>(store()); }

    int width() const { return width_; }
    int height() const { return height_; }
    Format format() const { return Format::RGBA32; }
    const std::string& name() const { return name_; }
    // A process-unique id; devices key their uploads by it.
    std::uint64_t id() const { return id_; }
    // Bumped by apply(); a device re-uploads when it changed.
    std::uint64_t version() const { return version_; }

    // A texture that is not readable refuses getPixels (logged as an error), like textures kept
    // only on the device.
    bool readable() const { return readable_; }
    void setReadable(bool r) { readable_ = r; }

    // The pixels inside rect, row by row from the top; empty when not readable or out of range.
    std::optional<std::vector<Color32>> getPixels(PixelRect rect) const;
    // Writes rect (row by row from the top); false when the size does not match or out of range.
    bool setPixels(PixelRect rect, const std::vector<Color32>& pixels);
    void setPixel(int x, int y, Color32 c) { store()[index(x, y)] = c; }
    Color32 pixel(int x, int y) const { return store()[index(x, y)]; }
    void fill(Color32 c);
    // Makes the edits visible to the devices.
    void apply() { ++version_; }

    const std::vector<Color32>& pixels() const { return store(); }
    std::vector<Color32>& mutablePixels() { return store(); }

    // The same picture in shades of grey (for disabled looks); made once, refreshed after apply.
    std::shared_ptr<Texture> greyscale() const;

    // The picture at half the size (box filtered), for drawing far smaller than its pixels
    // without shimmering edges; made once, refreshed after apply.
    std::shared_ptr<Texture> halfSize() const;
    // This texture or a smaller copy, whichever is nearest to showing `texelsPerPixel` <= ~1.
    const Texture* levelFor(float texelsPerPixel) const;

    // Ids of textures destroyed since the last call; devices drop their uploads of them.
    static std::vector<std::uint64_t> takeDestroyedIds();

private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }
    bool contains(PixelRect r) const;
    std::vector<Color32>& store() const {
        if (unpainted_.load(std::memory_order_acquire)) [[unlikely]]
            paintNow();
        return pixels_;
    }
    void paintNow() const;

    int width_;
    int height_;
    std::string name_;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
    bool readable_ = true;
    // Mutable: a painted texture fills them on its first read.
    mutable std::vector<Color32> pixels_;
    mutable Painter painter_;
    mutable std::atomic<bool> unpainted_{false};
    mutable std::once_flag paintOnce_;
    mutable std::shared_ptr<Texture> grey_;
    mutable std::uint64_t greyVersion_ = 0;
    mutable std::shared_ptr<Texture> half_;
    mutable std::uint64_t halfVersion_ = 0;
};

}  // namespace engine
