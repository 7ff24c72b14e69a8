#pragma once

#include "engine/math/quaternion.hpp"
#include "engine/math/vector3.hpp"
#include "packages/camera/lens_settings.hpp"

namespace engine {
class Camera;
}  // namespace engine

namespace vcam {

// A pose and a lens: what a virtual camera offers and what the brain writes to the real camera.
struct CameraState {
    engine::Vector3 position;
    engine::Quaternion rotation;
    LensSettings lens;

    // The real camera as it is now (its transform's world pose and its lens).
    static CameraState of(const engine::Camera& camera);
    void applyTo(engine::Camera& camera) const;

    // Position and lens linearly, rotation along the shorter arc.
    static CameraState blend(const CameraState& a, const CameraState& b, float t);
};

}  // namespace vcam
