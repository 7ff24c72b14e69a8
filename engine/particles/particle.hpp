#pragma once

#include <cstdint>

#include "engine/math/color.hpp"
#include "engine/math/vector2.hpp"
#include "engine/math/vector3.hpp"

namespace engine {

// One live particle as callers read and write it. Position and velocity are in the system's
// simulation space (world, or the system's local frame). A particle whose remaining lifetime
// is 0 or less is removed at the next write or step.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    float startLifetime = 1.0f;
    float remainingLifetime = 1.0f;
    float rotation = 0.0f;  // degrees about z
    // The size it was born with is startSize x startSize3D: a system with one size gives
    // (s, (1, 1, 1)), one with sizes per axis (1, (w, h, d)). Scaling startSize scales either.
    float startSize = 1.0f;
    Vector3 startSize3D = Vector3::one();
    Color startColor = Color::white();
    // Fixed per particle: picks between the two ends of random-between values over its life.
    std::uint32_t randomSeed = 0;

    // 0 at birth, 1 at death.
    float normalizedAge() const {
        return startLifetime > 0.0f ? 1.0f - remainingLifetime / startLifetime : 1.0f;
    }
};

// What drawing needs of a live particle, in world space with scaling and the over-lifetime
// modules applied.
struct ParticleVertex {
    Vector3 position;
    Vector3 velocity;       // for stretched drawing
    Vector2 size;           // world width and height
    float rotation = 0.0f;  // degrees about z
    Color color;
};

}  // namespace engine
