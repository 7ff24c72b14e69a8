#pragma once

#include <functional>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/color.hpp"
#include "engine/math/gradient.hpp"
#include "engine/math/vector3.hpp"
#include "engine/particles/particle.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/types/type_builder.hpp"
#include "game/utilities/components/cfx_component.hpp"

namespace Utilities::Components {

// An effect made of particle systems. Its natural life time is the longest start lifetime or
// loop duration of its emitting systems. It can also fly the live particles of one system (the
// controllable one) to a target, all together or one after another; with no live particles a
// flight places nothing and finishes at once.
class CFX_ParticleComponent : public CFX_Component {
public:
    CFX_ParticleComponent() = default;
    CFX_ParticleComponent(const CFX_ParticleComponent& other)
        : CFX_Component(other),
          mMain(other.mMain),
          mParticleSystems(other.mParticleSystems),
          mControllableParticle(other.mControllableParticle) {}
    static void describe(engine::TypeBuilder<CFX_ParticleComponent>& t);

    bool isLoop = false;
    std::function<void()> onFinishedMovement;
    std::function<void()> onFinishedMovementSeparately;
    engine::Ref<engine::ParticleSystem> mMain;
    std::vector<engine::Ref<engine::ParticleSystem>> mParticleSystems;
    engine::Ref<engine::ParticleSystem> mControllableParticle;
    std::vector<engine::Particle> mParticles;
    std::vector<engine::Vector3> mParticlesPos;

    void Play(bool pAutoDeactive, float pCustomLifeTime = 0.0f) override;
    void PlayAutoHidden() { Play(true, 0.0f); }
    void Stop() override;
    void Clear() override;
    const std::vector<engine::Ref<engine::ParticleSystem>>& GetParticleSystems() const {
        return mParticleSystems;
    }
    void Scale(float pValue);
    // With pOverideAlpha each system keeps the alpha of its current start colour.
    void SetColor(engine::Color pColor, bool pOverideAlpha = true);
    // Random between the two colours; with pOverideAlpha their own alphas are taken, otherwise
    // each system's current ones.
    void SetColors(engine::Color pColor1, engine::Color pColor2, bool pOverideAlpha = true);
    void SetGradient(const engine::Gradient& pGradient);
    // One key per colour, evenly spread; only systems whose start colour is a gradient take them.
    // Fewer than two colours, or fewer alphas than colours, is refused with an error.
    void SetGradient(const std::vector<engine::Color>& pClolors, const std::vector<float>& pAlphas);
    void StopMovement();

    // Routines for the caller to start (on this or any component).
    engine::Routine IE_MoveEmits(engine::Transform* pDestination, float pDuration,
                                 float pDelay = 0.0f);
    // The same, first moving a frame after taking the particles.
    engine::Routine IE_MoveEmitsEase(engine::Transform* pDestination, float pDuration,
                                     float pDelay = 0.0f);
    // One flight of pDuration per particle, started pDuration / n apart; onFinishedMovement
    // when the last one arrives.
    engine::Routine IE_MoveEmitsSeparately(engine::Transform* pDestination, float pDuration,
                                           float pDelay = 0.0f);

    bool Moving() const { return mMoving; }

protected:
    void Loop(bool pValue);
    void Validate() override;

private:
    void GetEmits();
    void GetEmitsPosition();
    void WriteBack();
    // The destination in the controllable system's simulation space.
    engine::Vector3 Target(const engine::Ref<engine::Transform>& destination) const;
    engine::Routine Flight(engine::Ref<engine::Transform> destination, float duration, float delay,
                           bool waitFirst);
    engine::Routine FlyOne(engine::Ref<engine::Transform> destination, float duration, int index);
    void MoveEmit(engine::Transform* pDestination, float pDuration, int pIndex);
    std::vector<engine::ParticleSystem*> Systems() const;

    bool mMoving = false;
};

}  // namespace Utilities::Components
