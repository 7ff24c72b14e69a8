/*
 * The offset depends on the play time alone and nothing changes after construction, so times may
 * be evaluated in any order.
 */
#include "packages/tween/punch_tween.hpp"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.hpp"

namespace tween {

PunchTween::PunchTween(engine::Transform& transform, PoseChannel channel, float duration,
                       engine::Vector3 punch, int vibrato, float elasticity)
    : OffsetTween(transform, channel, duration),
      punch_(punch),
      vibrato_(std::max(1, vibrato)),
      elasticity_(engine::mathf::clamp01(elasticity)) {}

bool PunchTween::moves() const {
    return punch_ != engine::Vector3::zero();
}

engine::Vector3 PunchTween::offsetAt(float t) const {
    t = engine::mathf::clamp01(t);
    // With vibrato 2, elasticity 0.5 and t = 0.375 the sine is -1, scaled to -0.5, and the offset
    // is -0.3125 x punch.
    float w = std::sin(2.0f * engine::mathf::kPi * static_cast<float>(vibrato_) * t);
    if (w < 0.0f)
        w *= elasticity_;
    return punch_ * ((1.0f - t) * w);
}

}  // namespace tween
