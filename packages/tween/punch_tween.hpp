#pragma once

#include "packages/tween/offset_tween.hpp"

namespace tween {

// A punch: a damped swing around the captured local pose, first towards `punch`.
//     offset(t) = punch x (1 - t) x w(t),  w(t) = sin(2 pi x vibrato x t)
// with every backswing (w < 0) scaled by elasticity (0 swings only forward, 1 swings back as
// far as forward). `vibrato` full swings over the duration, amplitude falling linearly to zero,
// so it ends exactly at the start pose.
class PunchTween final : public OffsetTween {
public:
    PunchTween(engine::Transform& transform, PoseChannel channel, float duration,
               engine::Vector3 punch, int vibrato, float elasticity);

protected:
    engine::Vector3 offsetAt(float t) const override;
    bool moves() const override;

private:
    engine::Vector3 punch_;
    int vibrato_;
    float elasticity_;
};

}  // namespace tween
