#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/layer_names.hpp"
#include "engine/core/ref.hpp"
#include "engine/physics/raycast_hit2d.hpp"
#include "game/objects/beam_color.hpp"

namespace engine {
class GameObject;
class LineRenderer;
class ParticleSystem;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// An emitter of a light beam (it lights receivers) or a danger beam (it kills the figure of its
// colour). It traces its whole path, through every mirror, at each physics step.
class LaserBeam : public engine::Component {
public:
    // The particles run along the first leg at this speed, so their life is the leg's length
    // over it.
    static constexpr float kParticleSpeed = 6.0f;

    static void describe(engine::TypeBuilder<LaserBeam>& t);

    void onEnable() override;
    void onFirstFrame() override;
    void onPhysicsStep() override;

    engine::Ref<engine::LineRenderer> laserLine;
    float scrollSpeed = 2.0f;
    engine::Ref<engine::GameObject> direction;
    engine::LayerNames layerMask{"Platforms", "MovingPlatforms", "Player", "Beams"};
    engine::Ref<engine::GameObject> hitEffect;
    engine::Ref<engine::Transform> respawnPoint;
    BeamColor beamColor = BeamColor::Red;
    engine::Ref<engine::GameObject> target;
    engine::RaycastHit2D hit;
    engine::Ref<engine::ParticleSystem> particleSystem;
    bool danger = false;
    std::string mainTex = "_MainTex";
    float offset = 0.0f;
    std::string mirrorTag = "Mirror";
    std::string recieverTag = "LightReciever";
    std::string playerTag = "Player";

private:
    void FollowLeg();

    std::uint32_t mask_ = 0;
};

}  // namespace game
