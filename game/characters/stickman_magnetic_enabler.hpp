#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/layer_names.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/physics/contact_listener2d.hpp"
#include "kit/controller/kit_layers.hpp"

namespace engine {
class Animator;
class BoxCollider2D;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace kit {
class MagneticItem;
}

namespace game {

// The figure's magnet: while enabled it draws the kit's magnetic items inside its box toward
// the figure (at once, then twice more a quarter second apart, then every item that comes into
// the box) and the figure holds its magnet pose. Items of type 0 follow any magnet; others only
// one that lists their type.
class StickmanMagneticEnabler : public engine::Component, public engine::ContactListener2D {
public:
    static constexpr int kSweeps = 3;
    static constexpr double kSweepInterval = 0.25;

    static void describe(engine::TypeBuilder<StickmanMagneticEnabler>& t);

    void onEnable() override;
    void onDisable() override;
    void onTriggerEnter2D(engine::Collider2D& other) override;

    // Starts `item` following this object, when the magnet takes its type.
    void SetFollow(kit::MagneticItem* item);
    bool Accepts(int typeId) const;

    engine::Ref<engine::BoxCollider2D> boxCollider2D;
    engine::Ref<engine::Animator> animator;
    std::string controllerNormal = "animation/player.json";
    std::string controllerMagnet = "animation/player_magnet.json";
    engine::LayerNames TargetLayerMask = kit::KitLayers::player();
    std::vector<int> MagneticTypeIDs;
    bool OverrideFollowPositionSpeed = false;
    float FollowPositionSpeed = 5.0f;
    bool OverrideFollowAcceleration = false;
    float FollowAcceleration = 0.75f;

private:
    engine::Routine Sweep();
    void SweepOnce();
    void UseController(const std::string& file);
    std::uint32_t targetMask() const;
};

}  // namespace game
