#include "engine/math/animation_curve.hpp"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Key> keys) {
    for (const Key& k : keys)
        addKey(k.time, k.value);
}

AnimationCurve AnimationCurve::constant(float value) {
    return AnimationCurve{{0.0f, value}, {1.0f, value}};
}

AnimationCurve AnimationCurve::linear(float time0, float value0, float time1, float value1) {
    return AnimationCurve{{time0, value0}, {time1, value1}};
}

int AnimationCurve::addKey(float time, float value) {
    auto at = std::lower_bound(keys_.begin(), keys_.end(), time,
                               [](const Key& k, float t) { return k.time < t; });
    if (at != keys_.end() && at->time == time) {
        at->value = value;
    } else {
        at = keys_.insert(at, Key{time, value});
    }
    return static_cast<int>(at - keys_.begin());
}

// Slope through the neighbours (one-sided at the ends), so a two-key curve stays a line.
float AnimationCurve::tangent(std::size_t i) const {
    const std::size_t last = keys_.size() - 1;
    const Key& a = keys_[i == 0 ? 0 : i - 1];
    const Key& b = keys_[i == last ? last : i + 1];
    const float dt = b.time - a.time;
    return dt > 0.0f ? (b.value - a.value) / dt : 0.0f;
}

float AnimationCurve::evaluate(float time) const {
    if (keys_.empty())
        return 0.0f;
    if (time <= keys_.front().time)
        return keys_.front().value;
    if (time >= keys_.back().time)
        return keys_.back().value;
    const auto hi = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const Key& k) { return t < k.time; });
    const std::size_t i1 = static_cast<std::size_t>(hi - keys_.begin());
    const std::size_t i0 = i1 - 1;
    const Key& k0 = keys_[i0];
    const Key& k1 = keys_[i1];
    const float dt = k1.time - k0.time;
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Cubic Hermite basis.
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * tangent(i0) + h01 * k1.value + h11 * dt * tangent(i1);
}

}  // namespace engine
