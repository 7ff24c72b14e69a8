/*
 * Keeps a follow target at a chosen point of the view by shifting the camera, one axis at a time.
 * A step reads the lens to get the half extents of the view, turns damping and dt into a share of
 * the gap to close, and lets the dead and soft zones limit the move on x and y. The new position
 * is written once, after all axes are done.
 */
#include "packages/camera/framing_transposer.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/transform.hpp"
#include "engine/math/mathf.hpp"
#include "packages/camera/virtual_camera.hpp"

namespace vcam {
namespace {

// Zones may reach past the screen's edge (a soft zone of 2 lets the target leave the view).
constexpr float kMaxZone = 2.0f;

// New camera coordinate on one axis. `half` is half the view's extent on that axis.
float frameAxis(float camera, float target, float screen, float half, float deadZone,
                float softZone, float factor) {
    // The world coordinate now under the wanted screen point: with camera 0, half 5 and screen
    // 0.75 it is 2.5.
    const float aim = camera + (engine::mathf::clamp01(screen) - 0.5f) * 2.0f * half;
    const float error = target - aim;
    const float dead = engine::mathf::clamp(deadZone, 0.0f, kMaxZone) * half;
    // The soft zone is never smaller than the dead zone, or the hard limit below would pull the
    // target into the area where the camera should rest.
    const float soft = std::max(dead, engine::mathf::clamp(softZone, 0.0f, kMaxZone) * half);
    float move = 0.0f;
    // Only the part outside the dead zone is damped: error 3, dead 1 and factor 0.5 give a move of
    // 1.
    if (std::abs(error) > dead)
        move = (error - std::copysign(dead, error)) * factor;
    // What the damped move leaves over is cut to the soft zone at once. In the same example 2 is
    // left, so a soft zone of 1.5 adds 0.5 to the move.
    const float rest = error - move;
    if (std::abs(rest) > soft)
        move += rest - std::copysign(soft, rest);
    return camera + move;
}

}  // namespace

void FramingTransposer::describe(engine::TypeBuilder<FramingTransposer>& t) {
    t.field("screenPosition", &FramingTransposer::screen_,
            "where the target appears, 0..1 of the view, origin bottom-left")
        .field("deadZone", &FramingTransposer::deadZone_,
               "width and height, fractions of the view, where the camera stays still")
        .field("softZone", &FramingTransposer::softZone_,
               "width and height, fractions of the view, the target never leaves")
        .field("damping", &FramingTransposer::damping_,
               "seconds per axis to close all but 1 % of a gap; 0 is immediate")
        .field("cameraDistance", &FramingTransposer::distance_,
               "distance in front of the target (perspective lens)")
        .method("ResetDamping", &FramingTransposer::resetDamping);
}

float FramingTransposer::dampFactor(float damping, float dt) {
    if (damping <= 0.0f)
        return 1.0f;
    if (dt <= 0.0f)
        return 0.0f;
    // Steps compose: with damping 1, two steps of 0.5 s each leave a tenth of the gap, together
    // the same 1 % as one step of 1 s.
    const float rate = -std::log(kSettledFraction) / damping;
    return 1.0f - std::exp(-rate * dt);
}

void FramingTransposer::step(VirtualCamera& camera, float dt, float aspect) {
    engine::Transform* target = camera.follow();
    if (!target)
        return;
    // Taken after the target check, so a reset asked for without a target waits until there is
    // one.
    const bool snap = std::exchange(resetPending_, false);
    const engine::Vector3 from = camera.transform().position();
    const engine::Vector3 to = target->position();
    const LensSettings lens = camera.lens();
    const float halfHeight = std::abs(lens.halfHeightAt(distance_));
    const float halfWidth = halfHeight * aspect;
    auto factor = [&](float damping) { return snap ? 1.0f : dampFactor(damping, dt); };

    engine::Vector3 next = from;
    next.x =
        frameAxis(from.x, to.x, screen_.x, halfWidth, deadZone_.x, softZone_.x, factor(damping_.x));
    next.y = frameAxis(from.y, to.y, screen_.y, halfHeight, deadZone_.y, softZone_.y,
                       factor(damping_.y));
    if (!lens.orthographic)
        next.z = from.z + (to.z - distance_ - from.z) * factor(damping_.z);
    camera.transform().setPosition(next);
}

}  // namespace vcam
