/*
 * Runs a physics query and, if asked, draws what it covered. The query comes first and does not
 * depend on the drawing, so switching the drawing off leaves the result unchanged. Both casts draw
 * along a normalized direction as far as the hit distance or, on a miss, the full length, using
 * the small helpers for the cross and the box outline.
 */
#include "kit/debug/debug_casts.hpp"

#include <cmath>

#include "engine/math/vector3.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/util/debug_draw.hpp"

namespace kit {

namespace {

engine::Vector2 unit(engine::Vector2 d) {
    const float m = d.magnitude();
    // A zero direction stays zero instead of dividing by 0, so the drawn path shrinks to a point.
    return m > 0.0f ? d / m : engine::Vector2{};
}

void cross(engine::Vector2 at, engine::Color color) {
    constexpr float k = 0.1f;
    engine::DebugDraw::line(engine::Vector3(at + engine::Vector2{-k, -k}),
                            engine::Vector3(at + engine::Vector2{k, k}), color);
    engine::DebugDraw::line(engine::Vector3(at + engine::Vector2{-k, k}),
                            engine::Vector3(at + engine::Vector2{k, -k}), color);
}

// The outline of a box turned by `angle` degrees about its centre.
void outline(engine::Vector2 centre, engine::Vector2 size, float angle, engine::Color color) {
    const float r = angle / 57.29578f;
    // Half the width and half the height as turned vectors: a 2 by 1 box at 90 degrees gives (0,
    // 1) and (-0.5, 0).
    const engine::Vector2 ax{std::cos(r) * size.x * 0.5f, std::sin(r) * size.x * 0.5f};
    const engine::Vector2 ay{-std::sin(r) * size.y * 0.5f, std::cos(r) * size.y * 0.5f};
    // Corners follow one another around the box, so each neighbouring pair is an edge and the
    // modulo joins the last to the first.
    const engine::Vector2 c[4] = {centre - ax - ay, centre + ax - ay, centre + ax + ay,
                                  centre - ax + ay};
    for (int i = 0; i < 4; ++i)
        engine::DebugDraw::line(engine::Vector3(c[i]), engine::Vector3(c[(i + 1) % 4]), color);
}

}  // namespace

engine::RaycastHit2D DebugCasts::rayCast(engine::Vector2 origin, engine::Vector2 direction,
                                         float length, std::uint32_t mask, engine::Color color,
                                         bool draw) {
    const engine::RaycastHit2D hit = engine::Physics2D::raycast(origin, direction, length, mask);
    if (draw && engine::DebugDraw::enabled()) {
        const float reach = hit ? hit.distance : length;
        // Normalizing keeps the drawn length right for any direction: (3, 0) with a reach of 5 is
        // drawn 5 long, not 15.
        engine::DebugDraw::ray(engine::Vector3(origin), engine::Vector3(unit(direction) * reach),
                               color);
        if (hit)
            cross(hit.point, color);
    }
    return hit;
}

engine::RaycastHit2D DebugCasts::boxCast(engine::Vector2 origin, engine::Vector2 size, float angle,
                                         engine::Vector2 direction, float length,
                                         std::uint32_t mask, engine::Color color, bool draw) {
    const engine::RaycastHit2D hit =
        engine::Physics2D::boxCast(origin, size, angle, direction, length, mask);
    if (draw && engine::DebugDraw::enabled()) {
        const float reach = hit ? hit.distance : length;
        // Centre of the box where the cast stopped, which is generally not the contact point
        // marked by the cross.
        const engine::Vector2 end = origin + unit(direction) * reach;
        outline(origin, size, angle, color);
        outline(end, size, angle, color);
        engine::DebugDraw::line(engine::Vector3(origin), engine::Vector3(end), color);
        if (hit)
            cross(hit.point, color);
    }
    return hit;
}

}  // namespace kit
