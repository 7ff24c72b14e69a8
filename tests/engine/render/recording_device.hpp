/*
 * Takes the place of a real graphics device and copies each batch passed to drawGeometry into
 * calls. A clear empties the record and resets the draw count, so both describe what was drawn
 * since the last clear, normally one frame.
 */
#pragma once

#include <vector>

#include "engine/render/graphics_device.hpp"

namespace engine::test {

// Keeps every call, so tests can see what reached the device and in which order.
class RecordingDevice final : public GraphicsDevice {
public:
    struct Call {
        // Not owned: the record does not keep the texture alive, so compare the pointer rather
        // than read through it later.
        const Texture* texture;
        std::vector<DrawVertex> vertices;
        std::vector<int> indices;
    };

    RecordingDevice(int w = 1920, int h = 1080) : width_(w), height_(h) {}
    int width() const override { return width_; }
    int height() const override { return height_; }
    void clear(Color top, Color bottom) override {
        drawCalls_ = 0;
        calls.clear();
        clearTop = top;
        clearBottom = bottom;
    }
    void drawGeometry(const Texture* texture, std::span<const DrawVertex> v,
                      std::span<const int> i) override {
        ++drawCalls_;
        // The spans only view the caller's memory, so their contents are copied to outlive this
        // call.
        calls.push_back({texture, {v.begin(), v.end()}, {i.begin(), i.end()}});
    }
    bool readPixels(std::vector<Color32>&, int&, int&) override { return false; }
    void present() override {}

    // Colours of the first vertex of each triangle, in draw order.
    std::vector<Color32> triangleColors() const {
        std::vector<Color32> out;
        for (const Call& c : calls) {
            // Adding 2 to k, rather than taking 2 from an unsigned size, keeps an empty list from
            // wrapping around.
            for (std::size_t k = 0; k + 2 < c.indices.size(); k += 3)
                out.push_back(c.vertices[static_cast<std::size_t>(c.indices[k])].color);
        }
        return out;
    }

    std::vector<Call> calls;
    Color clearTop;
    Color clearBottom;

private:
    int width_;
    int height_;
};

}  // namespace engine::test
