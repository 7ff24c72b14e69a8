#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/layer_names.hpp"
#include "engine/core/ref.hpp"
#include "engine/physics/raycast_hit2d.hpp"

namespace engine {
class GameObject;
class LineRenderer;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// An emitter of a freezing beam: water at the end of its path freezes for good. It traces its
// path through the mirrors at each physics step.
class IceLaserBeam : public engine::Component {
public:
    static void describe(engine::TypeBuilder<IceLaserBeam>& t);

    void onEnable() override;
    void onFirstFrame() override;
    void onPhysicsStep() override;

    engine::Ref<engine::LineRenderer> laserLine;
    float scrollSpeed = 2.0f;
    engine::Ref<engine::GameObject> direction;
    // Water sits on the default layer.
    engine::LayerNames layerMask{"Default", "Platforms", "MovingPlatforms", "Beams"};
    engine::Ref<engine::GameObject> hitEffect;
    engine::Ref<engine::Transform> respawnPoint;
    engine::Ref<engine::GameObject> target;
    engine::RaycastHit2D hit;
    std::string mainTex = "_MainTex";
    float offset = 0.0f;
    std::string mirrorTag = "Mirror";
    std::string recieverTag = "LightReciever";

private:
    std::uint32_t mask_ = 0;
};

}  // namespace game
