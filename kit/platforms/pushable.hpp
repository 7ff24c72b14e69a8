#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/bounds.hpp"
#include "engine/math/vector2.hpp"
#include "kit/controller/kit_layers.hpp"

namespace engine {
class BoxCollider2D;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace kit {

class Character;

// A block a figure can push along the ground. The block is a solid box on an obstacle layer,
// so movers stop against it and stand on it.
//
// Each frame: two grounded rays go down from probe points at the bottom corners (raised by
// the grounded-ray offset); with neither touching, the block falls. Then the pusher is found:
// a kit character on the pusher layers, grounded, touching a side and walking into it (which
// its horizontal movement reports as pushing a wall). The block moves with the pusher's walk
// speed and stops at walls.
class Pushable : public engine::Component {
public:
    static void describe(engine::TypeBuilder<Pushable>& t);

    Character* pusher() const { return pusher_.tryGet(); }
    bool grounded() const { return grounded_; }
    float groundedRayOffset() const { return rayOffset_; }
    void setGroundedRayOffset(float o) { rayOffset_ = o; }
    engine::Vector2 leftProbe() const { return leftProbe_; }
    engine::Vector2 rightProbe() const { return rightProbe_; }
    // Speed it was pushed with in the last frame (x), and its fall (y).
    engine::Vector2 speed() const { return speed_; }
    // The block goes at this fraction of the pusher's walking speed.
    float pushSpeedFactor() const { return factor_; }
    void setPushSpeedFactor(float f) { factor_ = f; }

    std::uint32_t obstacleMask() const;
    void setObstacleMask(std::uint32_t mask) { obstaclePinned_ = mask; }
    std::uint32_t pusherMask() const;
    void setPusherMask(std::uint32_t mask) { pusherPinned_ = mask; }

    void onUpdate() override;

protected:
    // Override to pick pushers differently; direction is +1 when pushed to the right.
    virtual Character* findPusher(float& direction);

private:
    bool groundCheck(float& drop);
    // How far the block may go along x (the sign is the direction).
    float clearance(float dx) const;
    engine::BoxCollider2D* box() const;
    engine::Bounds boxBounds() const;

    float rayOffset_ = 0.05f;
    float gravity_ = -30.0f;
    float factor_ = 1.0f;
    engine::LayerNames obstacleLayers_ = KitLayers::obstacles();
    engine::LayerNames pusherLayers_ = KitLayers::player();
    std::optional<std::uint32_t> obstaclePinned_;
    std::optional<std::uint32_t> pusherPinned_;

    engine::Ref<Character> pusher_;
    bool grounded_ = false;
    engine::Vector2 leftProbe_;
    engine::Vector2 rightProbe_;
    engine::Vector2 speed_;
};

}  // namespace kit
