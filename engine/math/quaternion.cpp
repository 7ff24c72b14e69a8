/*
 * Builds rotations from axis and angle, combines them by multiplication and converts them to and
 * from Euler degrees. euler and eulerAngles are inverses of each other and must agree on the axis
 * order. Comparisons normalize their inputs first, while rotating a vector does not.
 */
#include "engine/math/quaternion.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// Maps degrees into [0, 360), so -90 becomes 270.
float wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0.0f)
        r += 360.0f;
    // fmod of a tiny negative number can round up to exactly 360.
    if (r >= 360.0f)
        r -= 360.0f;
    return r;
}

}  // namespace

Quaternion Quaternion::euler(float xDeg, float yDeg, float zDeg) {
    Quaternion qx = angleAxis(xDeg, Vector3::right());
    Quaternion qy = angleAxis(yDeg, Vector3::up());
    Quaternion qz = angleAxis(zDeg, Vector3::forward());
    // The rightmost factor acts first, which gives Z, X, Y; eulerAngles has to change if this
    // order does.
    return (qy * qx * qz).normalized();
}

Quaternion Quaternion::angleAxis(float deg, Vector3 axis) {
    Vector3 a = axis.normalized();
    // Quaternions hold half the angle: 90 degrees about up gives roughly (0, 0.707, 0, 0.707).
    float half = deg * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {a.x * s, a.y * s, a.z * s, std::cos(half)};
}

Quaternion Quaternion::normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    // A length near zero has no direction, so identity replaces the division.
    if (m < 1e-12f)
        return identity();
    return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Holds for unit quaternions only; normalize first if the length may have drifted.
Vector3 Quaternion::operator*(Vector3 v) const {
    // v' = v + 2w(q x v) + 2 q x (q x v)
    Vector3 q{x, y, z};
    Vector3 t = Vector3::cross(q, v) * 2.0f;
    return v + t * w + Vector3::cross(q, t);
}

Vector3 Quaternion::eulerAngles() const {
    // Inverse of R = Ry * Rx * Rz.
    float sinX = 2.0f * (w * x - y * z);
    // Rounding can push the sine just past 1, where asin would return NaN.
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float ex, ey, ez;
    // True within about 0.26 degrees of straight up or down, where Y and Z turn about the same
    // axis and cannot be told apart.
    if (std::fabs(sinX) > 0.99999f) {
        // Gimbal lock: put all of the remaining turn on Y.
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRadToDeg;
        ez = 0.0f;
    } else {
        ex = std::asin(sinX) * kRadToDeg;
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRadToDeg;
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRadToDeg;
    }
    // Removes float noise near whole degrees: 89.9996 reads as 90, and 359.9997 rounds to 360 and
    // wraps to 0.
    auto snap = [](float d) {
        float r = wrap360(d);
        float nearest = std::round(r);
        return std::fabs(r - nearest) < 1e-3f ? wrap360(nearest) : r;
    };
    return {snap(ex), snap(ey), snap(ez)};
}

float Quaternion::angle(const Quaternion& a, const Quaternion& b) {
    // The absolute value treats q and -q as equal, and the cap keeps acos within its domain.
    float d = std::min(std::fabs(dot(a.normalized(), b.normalized())), 1.0f);
    return 2.0f * std::acos(d) * kRadToDeg;
}

bool Quaternion::approximately(const Quaternion& a, const Quaternion& b, float eps) {
    // The dot product is the cosine of half the angle, so the default eps of 1e-4 accepts about
    // 1.6 degrees.
    return std::fabs(dot(a.normalized(), b.normalized())) > 1.0f - eps;
}

}  // namespace engine
