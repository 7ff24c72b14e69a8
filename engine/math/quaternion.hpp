#pragma once

#include "engine/math/vector3.hpp"

namespace engine {

// Rotations are stored as unit quaternions; Euler angles (degrees) are applied Z, then X, then Y,
// and read back in [0, 360).
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float px, float py, float pz, float pw) : x(px), y(py), z(pz), w(pw) {}

    static constexpr Quaternion identity() { return {}; }
    static Quaternion euler(float xDeg, float yDeg, float zDeg);
    static Quaternion euler(Vector3 deg) { return euler(deg.x, deg.y, deg.z); }
    static Quaternion angleAxis(float deg, Vector3 axis);

    Vector3 eulerAngles() const;
    Quaternion inverse() const { return {-x, -y, -z, w}; }
    Quaternion normalized() const;

    Quaternion operator*(const Quaternion& o) const;
    Vector3 operator*(Vector3 v) const;
    bool operator==(const Quaternion&) const = default;

    static float dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Angle in degrees between two rotations.
    static float angle(const Quaternion& a, const Quaternion& b);
    // Same rotation within a small tolerance (q and -q are the same rotation).
    static bool approximately(const Quaternion& a, const Quaternion& b, float eps = 1e-4f);
};

}  // namespace engine
