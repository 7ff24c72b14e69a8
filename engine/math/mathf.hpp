#pragma once

#include <algorithm>
#include <cmath>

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
// Rounds half to even, the default rounding mode of the C library.
inline int roundToInt(float v) {
    return static_cast<int>(std::nearbyint(v));
}
inline int ceilToInt(float v) {
    return static_cast<int>(std::ceil(v));
}
inline int floorToInt(float v) {
    return static_cast<int>(std::floor(v));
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

}  // namespace engine::mathf
