#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::mathf {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

constexpr float clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr float clamp01(float v) {
    return clamp(v, 0.0f, 1.0f);
}
constexpr int clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
// t is clamped to [0, 1].
constexpr float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}
constexpr float lerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
// +1 at 0, unlike std::signbit-based signs.
constexpr float sign(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}
// A float as an int without undefined behaviour: the whole part, the int's ends for values past
// them, and 0 for NaN. Content can hold any float, and one turned into a count or a size must not
// be a bare static_cast.
inline int saturateToInt(double v) {
    if (!(v == v))
        return 0;
    if (v <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (v >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}
// Rounds half to even, the default rounding mode of the C library; saturates like saturateToInt.
inline int roundToInt(float v) {
    return saturateToInt(std::nearbyint(v));
}
inline int ceilToInt(float v) {
    return saturateToInt(std::ceil(v));
}
inline int floorToInt(float v) {
    return saturateToInt(std::floor(v));
}
inline float acosClamped(float v) {
    return std::acos(clamp(v, -1.0f, 1.0f));
}
inline bool approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
inline float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta)
        return target;
    return current + sign(target - current) * maxDelta;
}
// Wraps an angle in degrees into [0, 360).
inline float repeat360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0.0f)
        r += 360.0f;
    return r >= 360.0f ? r - 360.0f : r;
}
// Rise over run of the line through two points; 0 where they share a time, so keys stacked
// on one time give a flat tangent rather than an infinite one.
constexpr float slope(float t0, float v0, float t1, float v1) {
    const float dt = t1 - t0;
    return dt > 0.0f ? (v1 - v0) / dt : 0.0f;
}
// Cubic Hermite between (t0, v0) leaving with slope0 and (t1, v1) arriving with slope1,
// at time t in [t0, t1]; slopes are value per unit time. Needs t1 > t0.
constexpr float hermite(float t, float t0, float v0, float slope0, float t1, float v1,
                        float slope1) {
    const float span = t1 - t0;
    const float s = (t - t0) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * v0 + h10 * span * slope0 + h01 * v1 + h11 * span * slope1;
}

}  // namespace engine::mathf
