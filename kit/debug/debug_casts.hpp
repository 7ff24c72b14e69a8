#pragma once

#include <cstdint>

#include "engine/math/color.hpp"
#include "engine/math/vector2.hpp"
#include "engine/physics/raycast_hit2d.hpp"

namespace kit {

// Ray and box casts that also show themselves: with `draw` set and debug drawing on, the cast
// is drawn in its colour up to the hit (or its full length), and a hit point gets a cross.
// The hit returned is the plain query's.
class DebugCasts {
public:
    static engine::RaycastHit2D rayCast(engine::Vector2 origin, engine::Vector2 direction,
                                        float length, std::uint32_t mask,
                                        engine::Color color = engine::Color::red(),
                                        bool draw = true);
    // The box is given by its centre, full size and angle in degrees.
    static engine::RaycastHit2D boxCast(engine::Vector2 origin, engine::Vector2 size, float angle,
                                        engine::Vector2 direction, float length, std::uint32_t mask,
                                        engine::Color color = engine::Color::white(),
                                        bool draw = true);
};

}  // namespace kit
