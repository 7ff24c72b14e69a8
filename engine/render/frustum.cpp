#include "engine/render/frustum.hpp"

namespace engine {

Plane Plane::fromPoints(Vector3 a, Vector3 b, Vector3 c) {
    Vector3 n = Vector3::cross(b - a, c - a).normalized();
    return Plane{n, -Vector3::dot(n, a)};
}

bool Frustum::intersects(const FrustumPlanes& planes, const Bounds& box) {
    for (const Plane& p : planes) {
        // The corner farthest along the normal decides whether any of the box is in front.
        Vector3 e = box.extents;
        float reach =
            e.x * std::fabs(p.normal.x) + e.y * std::fabs(p.normal.y) + e.z * std::fabs(p.normal.z);
        if (p.signedDistance(box.center) + reach < 0.0f)
            return false;
    }
    return true;
}

}  // namespace engine
