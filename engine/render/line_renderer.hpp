#pragma once

#include <memory>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/math/vector3.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

// A strip through a list of points, of a width that runs from startWidth to endWidth. Points
// are world positions, or local to the transform when useWorldSpace is off. With a material
// that has a main texture the texture repeats along the line once per `width` of length (scaled
// by the material's texture scale) and moves with its texture offset, so scrolling the
// material's offset scrolls the line. Without one it is a plain colour with smoothed edges.
class LineRenderer : public Renderer {
public:
    LineRenderer() = default;
    LineRenderer(const LineRenderer&) = default;
    static void describe(TypeBuilder<LineRenderer>& t);

    int positionCount() const { return static_cast<int>(points_.size()); }
    // Growing adds points at the origin.
    void setPositionCount(int n);
    Vector3 getPosition(int i) const;
    void setPosition(int i, Vector3 p);
    const std::vector<Vector3>& positions() const { return points_; }
    void setPositions(std::vector<Vector3> p) { points_ = std::move(p); }

    bool useWorldSpace() const { return worldSpace_; }
    void setUseWorldSpace(bool w) { worldSpace_ = w; }
    bool loop() const { return loop_; }
    void setLoop(bool l) { loop_ = l; }
    float startWidth() const { return startWidth_; }
    float endWidth() const { return endWidth_; }
    void setWidth(float w) { startWidth_ = endWidth_ = w; }
    void setWidths(float start, float end) {
        startWidth_ = start;
        endWidth_ = end;
    }
    Color startColor() const { return startColor_; }
    Color endColor() const { return endColor_; }
    void setColor(Color c) { startColor_ = endColor_ = c; }
    void setColors(Color start, Color end) {
        startColor_ = start;
        endColor_ = end;
    }

    // Shared by pointer: lines given the same material scroll together.
    const std::shared_ptr<Material>& material() const { return material_; }
    void setMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }

    // The points where they are drawn.
    std::vector<Vector3> worldPositions() const;
    Bounds worldBounds() const override;
    void draw(DrawList& list) override;

private:
    std::vector<Vector3> points_;
    bool worldSpace_ = true;
    bool loop_ = false;
    float startWidth_ = 0.1f;
    float endWidth_ = 0.1f;
    Color startColor_ = Color::white();
    Color endColor_ = Color::white();
    std::shared_ptr<Material> material_;
};

}  // namespace engine
