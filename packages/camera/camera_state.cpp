/*
 * Reads a camera's pose and lens into a value, writes such a value back, and mixes two of them, so
 * a blend can work on plain copies without touching a camera until the result is applied.
 */
#include "packages/camera/camera_state.hpp"

#include "engine/core/transform.hpp"
#include "engine/math/mathf.hpp"
#include "engine/render/camera.hpp"

namespace vcam {

CameraState CameraState::of(const engine::Camera& camera) {
    const engine::Transform& t = camera.transform();
    return {t.position(), t.rotation(), LensSettings::of(camera)};
}

void CameraState::applyTo(engine::Camera& camera) const {
    engine::Transform& t = camera.transform();
    t.setPosition(position);
    t.setRotation(rotation);
    lens.applyTo(camera);
}

CameraState CameraState::blend(const CameraState& a, const CameraState& b, float t) {
    t = engine::mathf::clamp01(t);
    // q and -q are the same rotation; flipping one onto the other's side takes the shorter way.
    engine::Quaternion to = b.rotation;
    if (engine::Quaternion::dot(a.rotation, to) < 0.0f)
        to = {-to.x, -to.y, -to.z, -to.w};
    // Mixing by component shortens the quaternion, so it is normalised below. Halfway from no turn
    // to 90 degrees about z gives z 0.354 and w 0.854, a length of about 0.924.
    const engine::Quaternion mixed{
        engine::mathf::lerp(a.rotation.x, to.x, t), engine::mathf::lerp(a.rotation.y, to.y, t),
        engine::mathf::lerp(a.rotation.z, to.z, t), engine::mathf::lerp(a.rotation.w, to.w, t)};
    return {engine::Vector3::lerp(a.position, b.position, t), mixed.normalized(),
            LensSettings::lerp(a.lens, b.lens, t)};
}

}  // namespace vcam
