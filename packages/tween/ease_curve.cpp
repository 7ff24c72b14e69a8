/*
 * Builds and evaluates curves made of keys with a slope on either side. The two factories turn
 * bare points into keys by choosing those slopes, then pass through the checking constructor, so
 * every curve built from keys has at least one key and strictly rising times. Evaluation relies on
 * both.
 */
#include "packages/tween/ease_curve.hpp"

#include <fmt/format.h>
#include <cstddef>
#include <stdexcept>

#include "engine/math/mathf.hpp"

namespace tween {

EaseCurve::EaseCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
    if (keys_.empty())
        throw std::invalid_argument("ease curve: no keys");
    for (std::size_t i = 1; i < keys_.size(); ++i) {
        // The negated comparison rejects equal times and also NaN, which a plain less-or-equal
        // test would let through.
        if (!(keys_[i].time > keys_[i - 1].time)) {
            throw std::invalid_argument(
                fmt::format("ease curve: key {} (time {}) does not come after key {} (time {})", i,
                            keys_[i].time, i - 1, keys_[i - 1].time));
        }
    }
}

EaseCurve EaseCurve::smooth(const std::vector<std::pair<float, float>>& points) {
    std::vector<Key> keys;
    keys.reserve(points.size());
    for (const auto& [t, v] : points)
        keys.push_back({t, v, 0.0f, 0.0f});
    const std::size_t n = keys.size();
    // End keys use themselves as the missing neighbour, giving a one-sided slope. A lone point
    // skips the loop and keeps zero tangents.
    for (std::size_t i = 0; i < n && n > 1; ++i) {
        const Key& a = keys[i == 0 ? 0 : i - 1];
        const Key& b = keys[i + 1 == n ? n - 1 : i + 1];
        const float slope = engine::mathf::slope(a.time, a.value, b.time, b.value);
        keys[i].inTangent = slope;
        keys[i].outTangent = slope;
    }
    return EaseCurve(std::move(keys));
}

EaseCurve EaseCurve::linear(const std::vector<std::pair<float, float>>& points) {
    std::vector<Key> keys;
    keys.reserve(points.size());
    for (const auto& [t, v] : points)
        keys.push_back({t, v, 0.0f, 0.0f});
    // Both tangents facing a segment get its own slope, so the cubic becomes a straight line;
    // corners stay sharp.
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        const float slope =
            engine::mathf::slope(keys[i].time, keys[i].value, keys[i + 1].time, keys[i + 1].value);
        keys[i].outTangent = slope;
        keys[i + 1].inTangent = slope;
    }
    return EaseCurve(std::move(keys));
}

float EaseCurve::evaluate(float t) const {
    if (t <= keys_.front().time)
        return keys_.front().value;
    if (t >= keys_.back().time)
        return keys_.back().value;
    // With t strictly between the first and last times, the scan stops at the last key at the
    // latest.
    std::size_t i = 1;
    while (keys_[i].time < t)
        ++i;
    const Key& a = keys_[i - 1];
    const Key& b = keys_[i];
    return engine::mathf::hermite(t, a.time, a.value, a.outTangent, b.time, b.value, b.inTangent);
}

}  // namespace tween
