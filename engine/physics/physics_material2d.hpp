#pragma once

namespace engine {

// Surface response of a collider. Friction mixes as the geometric mean of both sides,
// bounciness as the larger of the two.
struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0.0f;
};

}  // namespace engine
