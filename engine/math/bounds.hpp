/*
 * Keeps a box as centre and half size and works out its corners on demand. Edits given as corners
 * all pass through setMinMax, which converts them back.
 */
#pragma once

#include <algorithm>

#include "engine/math/vector3.hpp"

namespace engine {

// Axis-aligned 3D box.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    // Takes the full size: a size of 4 is stored as an extent of 2.
    constexpr Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    constexpr void setSize(Vector3 s) { extents = s * 0.5f; }
    // Needs mn <= mx on each axis; otherwise extents turn negative and contains rejects every
    // point.
    constexpr void setMinMax(Vector3 mn, Vector3 mx) {
        extents = (mx - mn) * 0.5f;
        center = mn + extents;
    }
    // Replaces one corner and keeps the other.
    constexpr void setMin(Vector3 mn) { setMinMax(mn, max()); }
    constexpr void setMax(Vector3 mx) { setMinMax(min(), mx); }

    // Points on the faces count as inside.
    constexpr bool contains(Vector3 p) const {
        Vector3 a = min(), b = max();
        return p.x >= a.x && p.x <= b.x && p.y >= a.y && p.y <= b.y && p.z >= a.z && p.z <= b.z;
    }
    // A default box is the single point at the origin, so growing one keeps the origin inside.
    constexpr void encapsulate(Vector3 p) {
        Vector3 a = min(), b = max();
        setMinMax({std::min(a.x, p.x), std::min(a.y, p.y), std::min(a.z, p.z)},
                  {std::max(b.x, p.x), std::max(b.y, p.y), std::max(b.z, p.z)});
    }
    constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace engine
