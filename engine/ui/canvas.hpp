#pragma once

#include <optional>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/math/vector2.hpp"
#include "engine/math/vector3.hpp"
#include "engine/render/renderer.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/ui_mesh.hpp"

namespace engine {

class Camera;
class Graphic;

// The root of a UI tree and the renderer that draws it. Graphics below it are drawn in
// hierarchy order (a parent before its children, siblings in child order), each clipped by the
// masks above it and faded by the canvas groups above it.
//
// Screen overlay: canvas units are scaled screen pixels and world coordinates are screen pixels
// (origin bottom-left). Screen camera: the same rectangle placed planeDistance in front of the
// camera (the main one when none is set), so world positions of UI objects convert with that
// camera; drawn over the world. World space: the canvas's own RectTransform and Transform place
// it in the level like any renderer (labels over pickups). Root canvases draw in sortingOrder.
//
// With ScaleWithScreenSize the canvas is referenceResolution units big, bent towards the
// screen's aspect by matchWidthOrHeight (0 keeps the width, 1 the height).
class Canvas : public Renderer {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    Canvas();
    Canvas(const Canvas& other);
    ~Canvas() override;
    static void describe(TypeBuilder<Canvas>& t);

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    RenderMode renderMode() const { return renderMode_; }
    void setRenderMode(RenderMode m);
    ScaleMode scaleMode() const { return scaleMode_; }
    void setScaleMode(ScaleMode m) { scaleMode_ = m; }
    Vector2 referenceResolution() const { return referenceResolution_; }
    void setReferenceResolution(Vector2 r) { referenceResolution_ = r; }
    float matchWidthOrHeight() const { return match_; }
    void setMatchWidthOrHeight(float m) { match_ = m; }
    // Used by ConstantPixelSize.
    void setConstantScaleFactor(float s) { constantScale_ = s; }
    float planeDistance() const { return planeDistance_; }
    void setPlaneDistance(float d) { planeDistance_ = d; }
    // The camera of a screen-camera canvas (and the event camera of a world canvas); empty
    // means the main camera.
    void setWorldCamera(Camera* camera);
    Camera* worldCamera() const;

    // Screen pixels per canvas unit for screen canvases (1 for world canvases).
    float scaleFactor() const;
    // The canvas rectangle in canvas units.
    Vector2 size() const;

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // Places a root screen canvas for the current screen and camera; drawing and hit tests
    // call it, code that needs positions at once may too.
    void refreshPlacement();

    // The camera that turns pointer positions into this canvas's world points (null for
    // overlays, whose world points are screen points).
    Camera* eventCamera() const;
    // Where a screen point meets the canvas's plane, in world coordinates.
    std::optional<Vector3> screenToWorld(Vector2 screen) const;

    struct Item {
        Graphic* graphic = nullptr;
        float alpha = 1.0f;
        bool clipped = false;
        Rect clip;  // in the output space (screen pixels, or world units for world canvases)
    };
    // The graphics to draw this frame, bottom first.
    void collect(std::vector<Item>& out);

    // Root canvases that are on and enabled, the one drawn last (topmost) first.
    static std::vector<Canvas*> rootCanvasesTopFirst();

    Bounds worldBounds() const override;
    void draw(DrawList& list) override;

    std::size_t lastTriangleCount() const { return lastTriangles_; }

private:
    Vector2 toOutput(Vector3 world) const;
    Rect outputRectOf(const GameObject& object) const;
    void walk(const GameObject& object, float alpha, bool clipped, Rect clip,
              std::vector<Item>& out) const;
    void emit(DrawList& list, const Item& item, DrawKey key, const UiMesh& mesh);

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    ScaleMode scaleMode_ = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution_{1920.0f, 1080.0f};
    float match_ = 0.5f;
    float constantScale_ = 1.0f;
    float planeDistance_ = 100.0f;
    Ref<Camera> worldCamera_;
    std::vector<Item> items_;
    UiMesh mesh_;
    std::vector<DrawVertex> scratch_;
    std::size_t lastTriangles_ = 0;
};

}  // namespace engine
