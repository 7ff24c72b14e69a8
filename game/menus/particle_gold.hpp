#pragma once

#include <array>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/math/vector2.hpp"
#include "engine/particles/particle.hpp"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

// The coin (or life) fly effect: a burst spreads for a moment under its own speed and gravity,
// then every particle steers to the target's current place, and the landing chinks play. The
// hub places it before each Play.
class ParticleGold : public engine::Component {
public:
    static constexpr int kMaxParticles = 1000;
    static constexpr float kSpreadSeconds = 0.35f;

    std::string soundCoinExplosion = "sfx_pop";
    std::string soundCoin = "sfx_coin";
    engine::Ref<engine::Transform> transformTarget;
    float minSpeed = 500.0f;
    float maxSpeed = 900.0f;
    engine::Ref<engine::ParticleSystem> system;
    // Screen units a second a particle closes on the target (13 units of 100 pixels).
    float flySpeed = 1300.0f;
    float waitTime = kSpreadSeconds;
    int count = 0;
    engine::Vector2 target;
    bool playingSound = false;

    void Play();
    void Play(float delay);

    void onUpdate() override;

private:
    engine::Routine PlayAfter(float delay);
    engine::Routine PlayLandingSounds();

    static inline std::array<engine::Particle, kMaxParticles> particles{};
};

}  // namespace game
