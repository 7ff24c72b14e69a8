#pragma once

#include "engine/math/vector2.hpp"

namespace engine {

// An axis-aligned rectangle in world units, y up.
struct WorldRect {
    Vector2 min;
    Vector2 max;

    constexpr Vector2 size() const { return max - min; }
    constexpr Vector2 center() const { return (min + max) * 0.5f; }
    constexpr bool operator==(const WorldRect&) const = default;
};

}  // namespace engine
