#pragma once

namespace engine {
class Camera;
}  // namespace engine

namespace vcam {

// What a virtual camera asks of the real camera's optics.
struct LensSettings {
    bool orthographic = true;
    // Half height of the view in world units.
    float orthographicSize = 5.0f;
    // Vertical, in degrees.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    static LensSettings of(const engine::Camera& camera);
    void applyTo(engine::Camera& camera) const;

    // Half height of the view at `distance` in front of the camera (the orthographic size for
    // an orthographic lens, whatever the distance).
    float halfHeightAt(float distance) const;

    // Numbers move linearly; the orthographic flag is `b`'s from the start, since a view cannot
    // be half orthographic.
    static LensSettings lerp(const LensSettings& a, const LensSettings& b, float t);

    bool operator==(const LensSettings&) const = default;
};

}  // namespace vcam
