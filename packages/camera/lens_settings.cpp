/*
 * Carries lens values to and from the real camera, blends two lenses, and gives the half height of
 * the view that framing is measured with.
 */
#include "packages/camera/lens_settings.hpp"

#include <cmath>

#include "engine/math/mathf.hpp"
#include "engine/render/camera.hpp"

namespace vcam {

LensSettings LensSettings::of(const engine::Camera& camera) {
    // The values go in by position, so they must follow the field order of LensSettings; a swap of
    // two floats would still compile.
    return {camera.orthographic(), camera.orthographicSize(), camera.fieldOfView(),
            camera.nearClipPlane(), camera.farClipPlane()};
}

void LensSettings::applyTo(engine::Camera& camera) const {
    camera.setOrthographic(orthographic);
    camera.setOrthographicSize(orthographicSize);
    camera.setFieldOfView(fieldOfView);
    camera.setNearClipPlane(nearClipPlane);
    camera.setFarClipPlane(farClipPlane);
}

float LensSettings::halfHeightAt(float distance) const {
    if (orthographic)
        return orthographicSize;
    // Kept off 0 and 180 so a wild value cannot turn into an infinite view.
    const float fov = engine::mathf::clamp(fieldOfView, 0.01f, 179.0f);
    // Half the vertical angle spans half the height: 90 degrees at distance 10 gives 10.
    return distance * std::tan(fov * 0.5f * engine::mathf::kDeg2Rad);
}

LensSettings LensSettings::lerp(const LensSettings& a, const LensSettings& b, float t) {
    // Clamped, so a t outside 0..1 ends at one of the two lenses instead of overshooting.
    t = engine::mathf::clamp01(t);
    return {b.orthographic, engine::mathf::lerp(a.orthographicSize, b.orthographicSize, t),
            engine::mathf::lerp(a.fieldOfView, b.fieldOfView, t),
            engine::mathf::lerp(a.nearClipPlane, b.nearClipPlane, t),
            engine::mathf::lerp(a.farClipPlane, b.farClipPlane, t)};
}

}  // namespace vcam
