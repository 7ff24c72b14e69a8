/*
 * Draws batches of triangles through an SDL renderer, into a window or a memory surface. clear()
 * starts a frame and resets its state; drawGeometry() then rasterises at once or, on a deferred
 * device, stores a copy of the call that replay() draws when readPixels() asks for the picture.
 * SDL copies of textures are cached across frames by texture id and refreshed when the version
 * changes. Their release waits for the next clear(), so stored calls can hold plain pointers to
 * them.
 */
#include "engine/render/sdl_graphics_device.hpp"

#include <SDL.h>

#include <stdexcept>
#include <string>

#include "engine/render/triangle_splitter.hpp"

namespace engine {

// rasterise() casts DrawVertex arrays to SDL_Vertex without converting them, so a layout change
// that breaks these checks must stop the build.
static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex), "DrawVertex must match SDL_Vertex");
static_assert(offsetof(DrawVertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DrawVertex, u) == offsetof(SDL_Vertex, tex_coord));

std::unique_ptr<SdlGraphicsDevice> SdlGraphicsDevice::createOffscreen(int width, int height,
                                                                      bool deferred) {
    // Owned from the start, so a throw below still runs the destructor, which frees whatever was
    // made so far.
    std::unique_ptr<SdlGraphicsDevice> d(new SdlGraphicsDevice());
    d->deferred_ = deferred;
    d->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!d->surface_)
        throw std::runtime_error(std::string("offscreen target: ") + SDL_GetError());
    d->renderer_ = SDL_CreateSoftwareRenderer(d->surface_);
    if (!d->renderer_)
        throw std::runtime_error(std::string("software renderer: ") + SDL_GetError());
    SDL_SetRenderDrawBlendMode(d->renderer_, SDL_BLENDMODE_BLEND);
    d->softwareRaster_ = true;
    d->width_ = width;
    d->height_ = height;
    return d;
}

std::unique_ptr<SdlGraphicsDevice> SdlGraphicsDevice::createForWindow(SDL_Window* window,
                                                                      int logicalWidth,
                                                                      int logicalHeight) {
    std::unique_ptr<SdlGraphicsDevice> d(new SdlGraphicsDevice());
    // Vsync is left off: the frame limiter paces frames, and a driver that ignores vsync
    // would otherwise run unpaced.
    d->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!d->renderer_)
        d->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!d->renderer_)
        throw std::runtime_error(std::string("renderer: ") + SDL_GetError());
    SDL_RendererInfo info;
    // Asks SDL what it really gave, and so decides whether rasterise() splits triangles. The flags
    // are read only if the query succeeded; a failed query counts as not software.
    d->softwareRaster_ =
        SDL_GetRendererInfo(d->renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Letterboxed logical resolution; SDL maps mouse and touch events into it too.
    SDL_RenderSetLogicalSize(d->renderer_, logicalWidth, logicalHeight);
    SDL_SetRenderDrawBlendMode(d->renderer_, SDL_BLENDMODE_BLEND);
    // The logical size, not the window's: callers draw in logical coordinates and SDL scales them
    // to the output.
    d->width_ = logicalWidth;
    d->height_ = logicalHeight;
    return d;
}

// The order matters: destroying an SDL renderer also frees its textures, so they must go first,
// and the software renderer draws into the surface, so the surface goes last.
SdlGraphicsDevice::~SdlGraphicsDevice() {
    for (auto& [id, u] : uploads_)
        SDL_DestroyTexture(u.texture);
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (surface_)
        SDL_FreeSurface(surface_);
}

void SdlGraphicsDevice::clear(Color top, Color bottom) {
    drawCalls_ = 0;
    // Calls kept from the last frame may point at these SDL textures. Freeing them here is fine
    // because calls_ is emptied below before anything can replay it. Ids that were never uploaded
    // have no entry and are passed over.
    for (std::uint64_t id : Texture::takeDestroyedIds()) {
        if (auto it = uploads_.find(id); it != uploads_.end()) {
            SDL_DestroyTexture(it->second.texture);
            uploads_.erase(it);
        }
    }
    top_ = top;
    bottom_ = bottom;
    calls_.clear();
    keptVertices_.clear();
    keptIndices_.clear();
    replayed_ = false;
    // A deferred device keeps only the two colours; replay() paints the background from them.
    if (!deferred_)
        fillBackground();
}

// Alpha is forced to 1, so the background is opaque whatever the caller passed. On the surface
// path SDL's queued commands are flushed first, or they could be drawn later over the rows written
// directly.
void SdlGraphicsDevice::fillBackground() {
    Color32 t = Color32::from(top_.withAlpha(1)), b = Color32::from(bottom_.withAlpha(1));
    if (surface_) {
        // Straight into the surface row by row: far cheaper than a shaded full-screen triangle
        // pair in the software rasteriser.
        SDL_RenderFlush(renderer_);
        for (int y = 0; y < height_; ++y) {
            // Runs from 0 in the top row to 1 in the bottom row; a single row would divide by zero
            // and takes the top colour. In row 50 of 101, f is 0.5, and channels 10 and 20 mix to
            // 15.5, stored as 15.
            float f = height_ > 1 ? static_cast<float>(y) / static_cast<float>(height_ - 1) : 0.0f;
            auto mix = [f](std::uint8_t x, std::uint8_t z) {
                return static_cast<std::uint8_t>(x + (z - x) * f + 0.5f);
            };
            SDL_Rect row{0, y, width_, 1};
            SDL_FillRect(
                surface_, &row,
                SDL_MapRGBA(surface_->format, mix(t.r, b.r), mix(t.g, b.g), mix(t.b, b.b), 255));
        }
        return;
    }
    // SDL_RenderClear covers the whole output, so the letterbox bars turn black; the gradient quad
    // after it fills only the logical area.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    float w = static_cast<float>(width_), h = static_cast<float>(height_);
    SDL_Vertex v[4] = {
        {{0, 0}, {t.r, t.g, t.b, 255}, {0, 0}},
        {{w, 0}, {t.r, t.g, t.b, 255}, {0, 0}},
        {{w, h}, {b.r, b.g, b.b, 255}, {0, 0}},
        {{0, h}, {b.r, b.g, b.b, 255}, {0, 0}},
    };
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, idx, 6);
}

SDL_Texture* SdlGraphicsDevice::upload(const Texture& tex) {
    // Adds an empty entry for an id not seen before; its null texture leads to the creation below.
    // A known texture with an old version skips creation and only gets new pixels.
    Upload& u = uploads_[tex.id()];
    if (u.texture && u.version == tex.version())
        return u.texture;
    if (!u.texture) {
        u.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                      tex.width(), tex.height());
        if (!u.texture) {
            // Leaves no null entry behind, so the next use tries again. The reference u is invalid
            // from here on.
            uploads_.erase(tex.id());
            return nullptr;
        }
        SDL_SetTextureBlendMode(u.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(u.texture, SDL_ScaleModeLinear);
    }
    SDL_UpdateTexture(u.texture, nullptr, tex.pixels().data(), tex.width() * 4);
    u.version = tex.version();
    return u.texture;
}

void SdlGraphicsDevice::drawGeometry(const Texture* texture, std::span<const DrawVertex> vertices,
                                     std::span<const int> indices) {
    if (vertices.empty() || indices.empty())
        return;
    // Uploading now keeps the picture even if its texture is gone by the time a deferred
    // frame is read.
    SDL_Texture* t = texture ? upload(*texture) : nullptr;
    ++drawCalls_;
    if (deferred_) {
        // The start offsets are taken before appending. The data must be copied, since
        // RenderSystem clears and refills its batch buffers after each call. Indices stay relative
        // to their own call's first vertex.
        calls_.push_back({t, keptVertices_.size(), keptIndices_.size(), indices.size()});
        keptVertices_.insert(keptVertices_.end(), vertices.begin(), vertices.end());
        keptIndices_.insert(keptIndices_.end(), indices.begin(), indices.end());
        return;
    }
    rasterise(t, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
              static_cast<int>(indices.size()));
}

void SdlGraphicsDevice::rasterise(SDL_Texture* texture, const DrawVertex* vertices, int vertexCount,
                                  const int* indices, int indexCount) {
    int tw = 0, th = 0;
    // The query also fills in the texture size that the splitter needs.
    if (texture && softwareRaster_ && SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) == 0) {
        float sx = 1.0f, sy = 1.0f;
        SDL_RenderGetScale(renderer_, &sx, &sy);
        // When split() returns true, its output replaces the input; otherwise the caller's arrays
        // are drawn as they are. The output lives in members, so the pointers stay valid through
        // the draw call below.
        if (TriangleSplitter(tw, th, sx, sy)
                .split({vertices, static_cast<std::size_t>(vertexCount)},
                       {indices, static_cast<std::size_t>(indexCount)}, splitVertices_,
                       splitIndices_)) {
            vertices = splitVertices_.data();
            vertexCount = static_cast<int>(splitVertices_.size());
            indices = splitIndices_.data();
            indexCount = static_cast<int>(splitIndices_.size());
        }
    }
    SDL_RenderGeometry(renderer_, texture, reinterpret_cast<const SDL_Vertex*>(vertices),
                       vertexCount, indices, indexCount);
}

// Runs at most once per clear(), so reading the same frame twice does not blend translucent
// geometry over itself.
void SdlGraphicsDevice::replay() {
    if (!deferred_ || replayed_)
        return;
    replayed_ = true;
    fillBackground();
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        const Deferred& c = calls_[i];
        // The vertex count is not stored: a call's vertices end where the next call's begin. Calls
        // of 4 and 8 vertices start at 0 and 4, and the last one ends at 12.
        std::size_t vertexEnd =
            i + 1 < calls_.size() ? calls_[i + 1].firstVertex : keptVertices_.size();
        rasterise(c.texture, keptVertices_.data() + c.firstVertex,
                  static_cast<int>(vertexEnd - c.firstVertex), keptIndices_.data() + c.firstIndex,
                  static_cast<int>(c.indexCount));
    }
}

// Width and height are written only on success, but out may already have been resized when the
// read itself fails.
bool SdlGraphicsDevice::readPixels(std::vector<Color32>& out, int& width, int& height) {
    replay();
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0)
        return false;
    out.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    // Read the whole output, letterbox bars included, as the player sees it.
    SDL_Rect saved;
    SDL_RenderGetViewport(renderer_, &saved);
    int lw = 0, lh = 0;
    SDL_RenderGetLogicalSize(renderer_, &lw, &lh);
    // Zero means no logical size is set, as on an offscreen device, so there is nothing to lift or
    // put back.
    if (lw > 0)
        SDL_RenderSetLogicalSize(renderer_, 0, 0);
    int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), w * 4);
    // Restored before rc is checked, so a failed read does not leave the window without its
    // letterbox.
    if (lw > 0)
        SDL_RenderSetLogicalSize(renderer_, lw, lh);
    if (rc != 0)
        return false;
    width = w;
    height = h;
    return true;
}

// Does not replay deferred calls; only readPixels() does.
void SdlGraphicsDevice::present() {
    SDL_RenderPresent(renderer_);
}

}  // namespace engine
