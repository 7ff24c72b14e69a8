/*
 * Plain colour value with named constants and a clamped blend; nothing but the blend factor is
 * range-checked.
 */
#pragma once

namespace engine {

// Linear RGBA, each channel in [0, 1].
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    // The default is opaque black, not the fully transparent clear().
    constexpr Color() = default;
    constexpr Color(float pr, float pg, float pb, float pa = 1.0f) : r(pr), g(pg), b(pb), a(pa) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }

    constexpr bool operator==(const Color&) const = default;
    constexpr Color withAlpha(float pa) const { return {r, g, b, pa}; }

    // Alpha blends like the other channels, without premultiplying: halfway from black to clear
    // gives alpha 0.5. A t outside [0, 1] returns an end colour.
    static constexpr Color lerp(Color x, Color y, float t) {
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
};

}  // namespace engine
