#include "engine/math/animation_curve.hpp"

#include <algorithm>

namespace engine {

void AnimationCurve::addKey(float time, float value) {
    insert(Key{time, value, 0.0f, 0.0f, true});
}

void AnimationCurve::addKey(float time, float value, float inTangent, float outTangent) {
    insert(Key{time, value, inTangent, outTangent, false});
}

void AnimationCurve::insert(Key key) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Key& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == key.time)
        *it = key;
    else
        keys_.insert(it, key);
    refreshAutoTangents();
}

void AnimationCurve::refreshAutoTangents() {
    const std::size_t n = keys_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Key& k = keys_[i];
        if (!k.autoTangents)
            continue;
        float slope = 0.0f;
        if (n > 1) {
            const Key& a = keys_[i == 0 ? 0 : i - 1];
            const Key& b = keys_[i + 1 == n ? n - 1 : i + 1];
            slope = (b.value - a.value) / (b.time - a.time);
        }
        k.inTangent = slope;
        k.outTangent = slope;
    }
}

float AnimationCurve::evaluate(float time) const {
    if (keys_.empty())
        return 0.0f;
    if (time <= keys_.front().time)
        return keys_.front().value;
    if (time >= keys_.back().time)
        return keys_.back().value;
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float span = b.time - a.time;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace engine
