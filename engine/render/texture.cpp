#include "engine/render/texture.hpp"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>

#include "engine/util/log.hpp"

namespace engine {
namespace {

// Textures may be made and dropped on a thread that paints ahead.
std::atomic<std::uint64_t> gNextId{1};
std::mutex gDestroyedMutex;

// Never freed: textures held by other statics die after this would, at exit.
std::vector<std::uint64_t>& destroyedIds() {
    static auto* ids = new std::vector<std::uint64_t>();
    return *ids;
}

// Rounds half away from zero as lround did, without its library call (painters call this for
// every pixel); in double, x + 0.5 is exact for every float x in 0..255.
std::uint8_t toByte(float v) {
    const float x = std::clamp(v, 0.0f, 1.0f) * 255.0f;
    if (!(x >= 0.0f))  // NaN, which lround made 0
        return 0;
    return static_cast<std::uint8_t>(static_cast<int>(static_cast<double>(x) + 0.5));
}

}  // namespace

Color32 Color32::from(const Color& c) {
    return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
}

Color Color32::toColor() const {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

Texture::Texture(int width, int height, std::string name)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      name_(std::move(name)),
      id_(gNextId.fetch_add(1)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

Texture::~Texture() {
    std::lock_guard lock(gDestroyedMutex);
    destroyedIds().push_back(id_);
}

std::shared_ptr<Texture> Texture::create(int width, int height, std::string name) {
    return std::make_shared<Texture>(width, height, std::move(name));
}

std::shared_ptr<Texture> Texture::createPainted(int width, int height, std::string name,
                                                Painter paint) {
    auto tex = std::make_shared<Texture>(width, height, std::move(name));
    if (paint) {
        // Held back until painted: three full-screen backgrounds are megabytes.
        tex->pixels_ = {};
        tex->painter_ = std::move(paint);
        tex->unpainted_.store(true, std::memory_order_release);
    }
    return tex;
}

void Texture::paintNow() const {
    // Once, whichever thread comes first; the others wait for it to finish.
    std::call_once(paintOnce_, [this] {
        Texture canvas(width_, height_, name_);
        painter_(canvas);
        painter_ = nullptr;
        pixels_ = std::move(canvas.pixels_);
        unpainted_.store(false, std::memory_order_release);
    });
}

bool Texture::contains(PixelRect r) const {
    // In 64 bits: a far rectangle's corner must not wrap round into the texture.
    return r.x >= 0 && r.y >= 0 && r.width >= 0 && r.height >= 0 &&
           std::int64_t{r.x} + r.width <= width_ && std::int64_t{r.y} + r.height <= height_;
}

std::optional<std::vector<Color32>> Texture::getPixels(PixelRect rect) const {
    if (!readable_) {
        Log::error("texture '{}' is not readable", name_);
        return std::nullopt;
    }
    if (!contains(rect)) {
        Log::error("texture '{}': rectangle ({}, {}, {}x{}) is outside its {}x{} pixels", name_,
                   rect.x, rect.y, rect.width, rect.height, width_, height_);
        return std::nullopt;
    }
    std::vector<Color32> out;
    out.reserve(static_cast<std::size_t>(rect.width) * static_cast<std::size_t>(rect.height));
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        auto row = store().begin() + static_cast<std::ptrdiff_t>(index(rect.x, y));
        out.insert(out.end(), row, row + rect.width);
    }
    return out;
}

bool Texture::setPixels(PixelRect rect, const std::vector<Color32>& pixels) {
    if (!contains(rect) || pixels.size() != static_cast<std::size_t>(rect.width) *
                                                static_cast<std::size_t>(rect.height))
        return false;
    auto src = pixels.begin();
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        std::copy(src, src + rect.width,
                  store().begin() + static_cast<std::ptrdiff_t>(index(rect.x, y)));
        src += rect.width;
    }
    return true;
}

void Texture::fill(Color32 c) {
    auto& px = store();
    std::fill(px.begin(), px.end(), c);
}

std::shared_ptr<Texture> Texture::greyscale() const {
    if (grey_ && greyVersion_ == version_)
        return grey_;
    if (!grey_)
        grey_ = create(width_, height_, name_ + " (grey)");
    auto& out = grey_->mutablePixels();
    const auto& px = store();
    for (std::size_t i = 0; i < px.size(); ++i) {
        const Color32 p = px[i];
        // Luma weights, so a bright yellow stays lighter than a deep blue.
        auto l = static_cast<std::uint8_t>((p.r * 77 + p.g * 150 + p.b * 29) >> 8);
        out[i] = {l, l, l, p.a};
    }
    grey_->apply();
    greyVersion_ = version_;
    return grey_;
}

std::shared_ptr<Texture> Texture::halfSize() const {
    if (half_ && halfVersion_ == version_)
        return half_;
    // Odd sizes round up: 5 becomes 3, and the clamps below repeat the last column or row.
    const int w = (width_ + 1) / 2, h = (height_ + 1) / 2;
    if (!half_)
        half_ = create(w, h, name_ + " (half)");
    auto& out = half_->mutablePixels();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Average with alpha weights, so clear pixels do not darken an edge.
            unsigned r = 0, g = 0, b = 0, a = 0;
            // The low bit of k picks the column and the high bit the row of a 2 x 2 block.
            for (int k = 0; k < 4; ++k) {
                int sx = std::min(x * 2 + (k & 1), width_ - 1);
                int sy = std::min(y * 2 + (k >> 1), height_ - 1);
                Color32 p = pixel(sx, sy);
                r += p.r * p.a;
                g += p.g * p.a;
                b += p.b * p.a;
                a += p.a;
            }
            Color32& o = out[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                             static_cast<std::size_t>(x)];
            if (a == 0) {
                o = {255, 255, 255, 0};
            } else {
                // One opaque red pixel among three clear ones gives r = 65025 / 255 = 255 and
                // alpha 257 / 4 = 64: still full red, a quarter as solid.
                o = {static_cast<std::uint8_t>(r / a), static_cast<std::uint8_t>(g / a),
                     static_cast<std::uint8_t>(b / a), static_cast<std::uint8_t>((a + 2) / 4)};
            }
        }
    }
    half_->apply();
    halfVersion_ = version_;
    return half_;
}

// At 4 texels per pixel it halves twice, to 2 and then 1. The smaller copy is owned by the chain
// of half_ pointers, so the result must not outlive this texture.
const Texture* Texture::levelFor(float texelsPerPixel) const {
    const Texture* t = this;
    // Stop at a few levels: each costs a quarter of the one before, and a batch of its own.
    for (int level = 0; level < 3 && texelsPerPixel >= 1.75f && t->width_ > 8; ++level) {
        t = t->halfSize().get();
        texelsPerPixel *= 0.5f;
    }
    return t;
}

std::vector<std::uint64_t> Texture::takeDestroyedIds() {
    std::lock_guard lock(gDestroyedMutex);
    return std::exchange(destroyedIds(), {});
}

}  // namespace engine
