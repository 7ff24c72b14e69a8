/*
 * Random waypoints are drawn once in prepare, and offsetAt only interpolates between them, so the
 * same t gives the same offset until prepare runs again. Before prepare, or with zero strength,
 * the list is empty and the offset is zero.
 */
#include "packages/tween/shake_tween.hpp"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.hpp"
#include "engine/util/random.hpp"

namespace tween {

ShakeTween::ShakeTween(engine::Transform& transform, PoseChannel channel, float duration,
                       engine::Vector3 strength, int vibrato, float randomness, bool fadeOut)
    : OffsetTween(transform, channel, duration),
      strength_(strength),
      vibrato_(vibrato),
      randomness_(engine::mathf::clamp(randomness, 0.0f, 90.0f)),
      fadeOut_(fadeOut) {}

bool ShakeTween::moves() const {
    return strength_ != engine::Vector3::zero();
}

void ShakeTween::prepare() {
    // Without this a second prepare would append a new path behind the old one.
    points_.clear();
    if (!moves())
        return;
    // A vibrato of 10 over 0.5 s gives 5 waypoints; zero or negative products still give one.
    const int m = std::max(1, engine::mathf::roundToInt(static_cast<float>(vibrato_) * duration()));
    const float strength[3] = {strength_.x, strength_.y, strength_.z};
    // Packs the indices of the axes in use: strength (0, 2, 1) gives axes {1, 2} and active 2.
    int axes[3];
    int active = 0;
    for (int a = 0; a < 3; ++a) {
        if (strength[a] != 0.0f)
            axes[active++] = a;
    }
    const float lineSign = engine::Random::value() < 0.5f ? -1.0f : 1.0f;
    float angle = engine::Random::range(0.0f, 360.0f);
    points_.push_back(engine::Vector3::zero());
    for (int k = 1; k <= m; ++k) {
        // With m = 4 the factors are 0.8, 0.6, 0.4 and 0.2.
        const float fade =
            fadeOut_ ? 1.0f - static_cast<float>(k) / static_cast<float>(m + 1) : 1.0f;
        const float swing = (k % 2 == 1) ? 1.0f : -1.0f;
        float u[3] = {0.0f, 0.0f, 0.0f};
        int line = 0;  // first axis that swings along a line
        if (active >= 2) {
            if (k > 1)
                angle += 180.0f + engine::Random::range(-randomness_, randomness_);
            u[axes[0]] = std::cos(angle * engine::mathf::kDeg2Rad);
            u[axes[1]] = std::sin(angle * engine::mathf::kDeg2Rad);
            line = 2;
        }
        // Starts at 0 for a lone axis and at 2 otherwise, so it handles the third axis or, with
        // two axes, does not run.
        for (int i = line; i < active; ++i) {
            const float tilt = engine::Random::range(-randomness_, randomness_);
            u[axes[i]] = lineSign * swing * std::cos(tilt * engine::mathf::kDeg2Rad);
        }
        points_.push_back(
            {fade * strength[0] * u[0], fade * strength[1] * u[1], fade * strength[2] * u[2]});
    }
    points_.push_back(engine::Vector3::zero());
}

engine::Vector3 ShakeTween::offsetAt(float t) const {
    if (points_.size() < 2)
        return engine::Vector3::zero();
    const float segments = static_cast<float>(points_.size() - 1);
    const float x = engine::mathf::clamp01(t) * segments;
    // At t = 1 the index would name the last point, which has no successor. With 7 points x is 6,
    // i is held at 5 and f becomes 1, which yields the last point.
    const auto i = std::min(static_cast<std::size_t>(x), points_.size() - 2);
    const float f = x - static_cast<float>(i);
    return points_[i] + (points_[i + 1] - points_[i]) * f;
}

}  // namespace tween
