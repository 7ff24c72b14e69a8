#pragma once

#include <array>

#include "engine/math/bounds.hpp"
#include "engine/math/vector3.hpp"

namespace engine {

// A plane as normal . p + distance = 0; points with a positive side are in front.
struct Plane {
    Vector3 normal;
    float distance = 0.0f;

    static Plane fromPoints(Vector3 a, Vector3 b, Vector3 c);
    float signedDistance(Vector3 p) const { return Vector3::dot(normal, p) + distance; }
};

// Six planes facing inward, in the order left, right, bottom, top, near, far.
using FrustumPlanes = std::array<Plane, 6>;

class Frustum {
public:
    // True when the box is at least partly on the inner side of every plane.
    static bool intersects(const FrustumPlanes& planes, const Bounds& box);
};

}  // namespace engine
