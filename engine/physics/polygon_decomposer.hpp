#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/math/vector2.hpp"

namespace engine {

// Turns an outline into convex pieces the physics can use.
class PolygonDecomposer {
public:
    struct Result {
        // Counter-clockwise convex pieces, each with 3..maxVertices points.
        std::vector<std::vector<Vector2>> pieces;
        // Why there are no pieces; empty on success.
        std::string error;
    };

    static constexpr int kMaxVertices = 8;
    static constexpr float kWeldDistance = 0.005f;

    // Welds points closer than weldDistance (the closing point too), drops points on a straight
    // line, then splits the outline (either winding) into convex pieces.
    static Result decompose(std::span<const Vector2> outline, int maxVertices = kMaxVertices,
                            float weldDistance = kWeldDistance);
    // The welding and straight-line pass alone; `closed` also welds the last point to the first.
    static std::vector<Vector2> clean(std::span<const Vector2> points, bool closed,
                                      float weldDistance = kWeldDistance);
    // Twice the signed area (positive for counter-clockwise).
    static float signedArea2(std::span<const Vector2> points);
};

}  // namespace engine
