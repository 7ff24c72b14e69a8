#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/draw_list.hpp"
#include "engine/render/texture.hpp"

namespace engine {

// Where frames go. Positions are target pixels, origin top-left, over width() x height() (the
// logical size: a window scales and letterboxes it). One frame is clear, any number of
// drawGeometry calls, then present; readPixels between the last draw and present gives what
// the player is about to see.
class GraphicsDevice {
public:
    virtual ~GraphicsDevice() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Fills the target with a vertical gradient (top and bottom alike for a plain colour).
    virtual void clear(Color top, Color bottom) = 0;
    // texture null: the vertices' own colours.
    virtual void drawGeometry(const Texture* texture, std::span<const DrawVertex> vertices,
                              std::span<const int> indices) = 0;
    // The target as RGBA rows from the top; false when it cannot be read.
    virtual bool readPixels(std::vector<Color32>& out, int& width, int& height) = 0;
    virtual void present() = 0;
    // Calls to drawGeometry since the last clear.
    int drawCalls() const { return drawCalls_; }

protected:
    int drawCalls_ = 0;
};

// Draws nothing: headless runs that need no pictures.
class NullGraphicsDevice final : public GraphicsDevice {
public:
    NullGraphicsDevice(int width, int height) : width_(width), height_(height) {}
    int width() const override { return width_; }
    int height() const override { return height_; }
    void clear(Color, Color) override { drawCalls_ = 0; }
    void drawGeometry(const Texture*, std::span<const DrawVertex>, std::span<const int>) override {
        ++drawCalls_;
    }
    bool readPixels(std::vector<Color32>&, int&, int&) override { return false; }
    void present() override {}

private:
    int width_;
    int height_;
};

}  // namespace engine
