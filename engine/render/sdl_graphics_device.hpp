#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/graphics_device.hpp"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// SDL_Renderer behind GraphicsDevice: for a window (accelerated when the system has it) or
// for an offscreen surface with SDL's software renderer, which needs no display and gives the
// same pixels on every machine.
class SdlGraphicsDevice final : public GraphicsDevice {
public:
    // Throws std::runtime_error with SDL's reason. A deferred offscreen device only keeps each
    // frame's calls and rasterises them when the frame is read, so a headless run pays for the
    // pictures it writes and no others.
    static std::unique_ptr<SdlGraphicsDevice> createOffscreen(int width, int height,
                                                              bool deferred = false);
    static std::unique_ptr<SdlGraphicsDevice> createForWindow(SDL_Window* window, int logicalWidth,
                                                              int logicalHeight);
    ~SdlGraphicsDevice() override;

    int width() const override { return width_; }
    int height() const override { return height_; }
    void clear(Color top, Color bottom) override;
    void drawGeometry(const Texture* texture, std::span<const DrawVertex> vertices,
                      std::span<const int> indices) override;
    bool readPixels(std::vector<Color32>& out, int& width, int& height) override;
    void present() override;
    bool software() const { return surface_ != nullptr; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }

private:
    SdlGraphicsDevice() = default;
    SDL_Texture* upload(const Texture& texture);
    void fillBackground();
    void rasterise(SDL_Texture* texture, const DrawVertex* vertices, int vertexCount,
                   const int* indices, int indexCount);
    void replay();

    struct Upload {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
    };
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::unordered_map<std::uint64_t, Upload> uploads_;
    Color top_;
    Color bottom_;
    bool deferred_ = false;
    struct Deferred {
        SDL_Texture* texture;
        std::size_t firstVertex;
        std::size_t firstIndex;
        std::size_t indexCount;
    };
    std::vector<Deferred> calls_;
    std::vector<DrawVertex> keptVertices_;
    std::vector<int> keptIndices_;
    bool replayed_ = false;
    // SDL's software rasteriser, offscreen or a window without acceleration: big textured
    // triangles are cut before it sees them.
    bool softwareRaster_ = false;
    std::vector<DrawVertex> splitVertices_;
    std::vector<int> splitIndices_;
};

}  // namespace engine
