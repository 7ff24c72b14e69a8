/*
 * Builds and samples a curve through keys sorted by time. Evaluation relies on that order: the
 * point builders check it before filling the list, while single keys are inserted at their sorted
 * place. Each key stores one slope for its left side and one for its right, so a segment needs
 * only its two end keys.
 */
#include "engine/math/animation_curve.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <stdexcept>

#include "engine/math/mathf.hpp"

namespace engine {
namespace {

void checkPoints(const std::vector<std::pair<float, float>>& points) {
    if (points.empty())
        throw std::invalid_argument("animation curve: no keys");
    for (std::size_t i = 1; i < points.size(); ++i) {
        // Written as a negation so that a NaN time fails as well as an equal or earlier one.
        if (!(points[i].first > points[i - 1].first)) {
            throw std::invalid_argument(fmt::format(
                "animation curve: key {} (time {}) does not come after key {} (time {})", i,
                points[i].first, i - 1, points[i - 1].first));
        }
    }
}

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Key> keys) {
    // Only time and value are taken; tangents set in the given keys are ignored. The keys may come
    // in any order, and a later one replaces an earlier one at the same time.
    for (const Key& k : keys)
        addKey(k.time, k.value);
}

AnimationCurve AnimationCurve::constant(float value) {
    return AnimationCurve{{0.0f, value}, {1.0f, value}};
}

AnimationCurve AnimationCurve::linear(float time0, float value0, float time1, float value1) {
    return AnimationCurve{{time0, value0}, {time1, value1}};
}

AnimationCurve AnimationCurve::linear(const std::vector<std::pair<float, float>>& points) {
    checkPoints(points);
    AnimationCurve c;
    for (const auto& [t, v] : points)
        c.keys_.push_back(Key{t, v, 0.0f, 0.0f, false});
    // A Hermite segment is straight when both end tangents equal its slope. For (0, 0), (1, 2),
    // (3, 2) the slopes are 2 and 0, so the middle key gets 2 on its left and 0 on its right,
    // which makes the corner.
    for (std::size_t i = 0; i + 1 < c.keys_.size(); ++i) {
        Key& a = c.keys_[i];
        Key& b = c.keys_[i + 1];
        const float slope = mathf::slope(a.time, a.value, b.time, b.value);
        a.outTangent = slope;
        b.inTangent = slope;
    }
    return c;
}

AnimationCurve AnimationCurve::smooth(const std::vector<std::pair<float, float>>& points) {
    checkPoints(points);
    AnimationCurve c;
    for (const auto& [t, v] : points)
        c.keys_.push_back(Key{t, v, 0.0f, 0.0f, true});
    c.refreshAutoTangents();
    return c;
}

int AnimationCurve::addKey(float time, float value) {
    return insert(Key{time, value, 0.0f, 0.0f, true});
}

int AnimationCurve::addKey(float time, float value, float inTangent, float outTangent) {
    return insert(Key{time, value, inTangent, outTangent, false});
}

int AnimationCurve::insert(Key key) {
    // Finds the first key not earlier than the new one: either the key to replace or the place to
    // insert before.
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Key& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == key.time)
        *it = key;
    else
        it = keys_.insert(it, key);
    const int index = static_cast<int>(it - keys_.begin());
    // Neighbours with automatic tangents depend on this key, even when only its value was
    // replaced.
    refreshAutoTangents();
    return index;
}

void AnimationCurve::refreshAutoTangents() {
    const std::size_t n = keys_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Key& k = keys_[i];
        if (!k.autoTangents)
            continue;
        float slope = 0.0f;
        if (n > 1) {
            // At an end the key stands in for its missing neighbour. Keys (0, 0), (1, 1), (2, 4)
            // get the slopes 1, 2 and 3. A lone key stays flat.
            const Key& a = keys_[i == 0 ? 0 : i - 1];
            const Key& b = keys_[i + 1 == n ? n - 1 : i + 1];
            slope = mathf::slope(a.time, a.value, b.time, b.value);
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
    // For a time strictly between the first and last key this is neither begin nor end, so the key
    // before it exists. A time exactly on an inner key starts the segment to its right.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    return mathf::hermite(time, a.time, a.value, a.outTangent, b.time, b.value, b.inTangent);
}

}  // namespace engine
