#pragma once

#include <vector>

#include "packages/tween/offset_tween.hpp"

namespace tween {

// A shake around the captured local pose.
//
// With m = max(1, round(vibrato x duration)) the loop is cut into m + 1 equal segments whose
// ends are the waypoints P0 = 0, P1 .. Pm, Pm+1 = 0; the offset moves linearly between them.
// Waypoint k (1..m) is
//     Pk = fade(k) x (strength * uk)        (* per axis)
//     fade(k) = 1 - k / (m + 1) with fadeOut, else 1
// where uk is a direction with components in [-1, 1] on the axes whose strength is not zero:
// - on the first two such axes, (cos ak, sin ak) with a1 random and
//   ak = ak-1 + 180 + a random turn in [-r, r] degrees (r = randomness clamped to [0, 90]):
//   each swing goes back the way it came, off the straight line by up to `randomness`;
// - on a lone axis (or a third one), s x (-1)^(k-1) x cos(dk), s a random sign drawn once and
//   dk a random tilt in [-r, r]: the same swing seen along that axis.
// Every offset is within strength per axis, the last waypoint is exactly the start pose, and
// a strength of zero moves nothing (a pure timer). Draws come from engine::Random, so a seeded
// run shakes the same way every time.
class ShakeTween final : public OffsetTween {
public:
    ShakeTween(engine::Transform& transform, PoseChannel channel, float duration,
               engine::Vector3 strength, int vibrato, float randomness, bool fadeOut);

protected:
    engine::Vector3 offsetAt(float t) const override;
    void prepare() override;
    bool moves() const override;

private:
    engine::Vector3 strength_;
    int vibrato_;
    float randomness_;
    bool fadeOut_;
    std::vector<engine::Vector3> points_;
};

}  // namespace tween
