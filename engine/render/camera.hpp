#pragma once

#include <optional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/math/color.hpp"
#include "engine/math/vector2.hpp"
#include "engine/math/vector3.hpp"
#include "engine/render/frustum.hpp"
#include "engine/types/type_builder.hpp"

namespace engine {

// Looks along its transform's forward (+z): smaller z is nearer. Orthographic by default, with
// orthographicSize the half height of the view in world units; a perspective camera uses a
// vertical field of view instead. The view covers `viewport` of the screen (normalised, origin
// bottom-left), so the aspect follows the screen unless set.
//
// Points come in three spaces: world; viewport (0..1 on each axis over the camera's rectangle,
// origin bottom-left, z = distance in front of the camera); screen (pixels of the logical
// screen, origin bottom-left, z = distance). For the inverse conversions z says how far in front
// of the camera the point lies; an orthographic camera keeps x and y whatever z is.
class Camera : public Component {
public:
    Camera();
    Camera(const Camera& other);
    ~Camera() override;
    Camera& operator=(const Camera&) = delete;

    static void describe(TypeBuilder<Camera>& t);

    // The first enabled camera flagged main on an object that is on, in hierarchy order; null
    // when there is none.
    static Camera* main();
    // Every enabled camera on an object that is on.
    static std::vector<Camera*> allCameras();

    bool isMain() const { return main_; }
    void setMain(bool m) { main_ = m; }
    bool orthographic() const { return orthographic_; }
    void setOrthographic(bool o) { orthographic_ = o; }
    float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float s) { orthographicSize_ = s; }
    // Vertical, in degrees.
    float fieldOfView() const { return fieldOfView_; }
    void setFieldOfView(float deg) { fieldOfView_ = deg; }
    float nearClipPlane() const { return near_; }
    void setNearClipPlane(float d) { near_ = d; }
    float farClipPlane() const { return far_; }
    void setFarClipPlane(float d) { far_ = d; }

    // Width over height of the camera's rectangle; setAspect(0) goes back to following it.
    float aspect() const;
    void setAspect(float a) { aspectOverride_ = a; }
    Vector2 viewportPosition() const { return viewportPos_; }
    Vector2 viewportSize() const { return viewportSize_; }
    void setViewport(Vector2 position, Vector2 size) {
        viewportPos_ = position;
        viewportSize_ = size;
    }
    // The camera's rectangle in screen pixels.
    float pixelWidth() const;
    float pixelHeight() const;

    // Cleared to this colour; with a gradient, it is the top colour fading to the bottom one.
    Color backgroundColor() const { return background_; }
    void setBackgroundColor(Color c) { background_ = c; }
    bool useGradient() const { return useGradient_; }
    Color gradientBottom() const { return gradientBottom_; }
    void setGradient(Color top, Color bottom) {
        background_ = top;
        gradientBottom_ = bottom;
        useGradient_ = true;
    }
    void clearGradient() { useGradient_ = false; }

    Vector3 worldToViewportPoint(Vector3 world) const;
    Vector3 viewportToWorldPoint(Vector3 viewport) const;
    Vector3 worldToScreenPoint(Vector3 world) const;
    Vector3 screenToWorldPoint(Vector3 screen) const;
    Vector3 screenToViewportPoint(Vector3 screen) const;
    Vector3 viewportToScreenPoint(Vector3 viewport) const;
    // Where the ray through a screen point meets the plane z = worldZ; empty when the ray runs
    // along the plane.
    std::optional<Vector3> screenToWorldOnPlane(Vector2 screen, float worldZ) const;

    // Left, right, bottom, top, near, far; normals point inside.
    FrustumPlanes frustumPlanes() const;
    // Half height of the view at a distance in front of the camera.
    float halfHeightAt(float distance) const;

private:
    Vector3 toLocal(Vector3 world) const;
    Vector3 toWorld(Vector3 local) const;

    bool main_ = true;
    bool orthographic_ = true;
    float orthographicSize_ = 5.0f;
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    float aspectOverride_ = 0.0f;
    Vector2 viewportPos_{0.0f, 0.0f};
    Vector2 viewportSize_{1.0f, 1.0f};
    Color background_{0.19f, 0.30f, 0.47f, 1.0f};
    bool useGradient_ = false;
    Color gradientBottom_{0.55f, 0.75f, 0.90f, 1.0f};
    std::size_t slot_ = 0;
};

}  // namespace engine
