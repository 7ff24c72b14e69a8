/*
 * Small value type for 3D points and directions, which also accepts 2D vectors by giving them z =
 * 0. The arithmetic returns new values, and the compound operators are built on it. Length-based
 * methods need a square root and so are not constexpr.
 */
#pragma once

#include <cmath>

#include "engine/math/vector2.hpp"

namespace engine {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    // With z optional, {x, y} makes a point in the z = 0 plane.
    constexpr Vector3(float px, float py, float pz = 0.0f) : x(px), y(py), z(pz) {}
    constexpr Vector3(Vector2 v)
        : x(v.x), y(v.y), z(0.0f) {}  // NOLINT: implicit like 2D code expects

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    // Axis convention: x is right, y is up, z is forward, and cross(right, up) gives forward.
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }

    constexpr Vector2 xy() const { return {x, y}; }
    // Explicit, unlike the conversion from Vector2, because this direction loses z.
    constexpr explicit operator Vector2() const { return {x, y}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    // Compares components exactly, with no tolerance, so computed values may differ by rounding.
    constexpr bool operator==(const Vector3&) const = default;

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // Saves the square root when comparing lengths; compare it with a squared limit, such as 25
    // for a length of 5.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const {
        float m = magnitude();
        // Vectors of length 1e-5 or less give zero instead of dividing by almost nothing, so the
        // result is not certain to have length 1.
        return m > 1e-5f ? *this / m : zero();
    }

    static constexpr float dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Argument order matters: swapping a and b flips the sign of the result.
    static constexpr Vector3 cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static constexpr Vector3 scale(Vector3 a, Vector3 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    // t is clamped to [0, 1].
    static constexpr Vector3 lerp(Vector3 a, Vector3 b, float t) {
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        return a + (b - a) * t;
    }
    // Needs n of unit length. Reflecting (1, -1, 0) off (0, 1, 0) has a dot of -1 and gives (1, 1,
    // 0).
    static constexpr Vector3 reflect(Vector3 d, Vector3 n) { return d - n * (2.0f * dot(d, n)); }
};

// Lets the scalar stand on the left as well.
constexpr Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

}  // namespace engine
