#pragma once

#include <string>

#include "engine/core/ref.hpp"
#include "kit/platforms/pushable.hpp"

namespace engine {
class AudioSource;
class BoxCollider2D;
class Rigidbody2D;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// A block a figure pushes along the ground (the kit's pushable), with the game's rules on top:
// it scrapes while pushed, a figure on each side holds it still, and a controlled figure
// standing on it that presses against something beside it slides it the other way.
class StickmanPushable : public kit::Pushable {
public:
    // How far beside the block a figure counts as touching it.
    static constexpr float kPinchRay = 0.15f;
    // Units per second per unit of the standing figure's normalised speed.
    static constexpr float kRideSpeed = -4.5f;
    static constexpr float kSoundDistance = 20.0f;
    static constexpr float kRiderInset = 0.05f;

    static void describe(engine::TypeBuilder<StickmanPushable>& t);

    void onFirstFrame() override;
    void onUpdate() override;
    void onDisable() override;

    bool pinched() const { return pinched_; }

    engine::Ref<engine::Rigidbody2D> rigidbody2D;
    engine::Ref<engine::BoxCollider2D> collider2D;
    std::string soundFX = "sfx_push_loop";
    engine::Ref<engine::AudioSource> audioSource;

private:
    void UpdateSound();
    bool PinchTest();
    void RideTest();
    void StopSound();

    bool pinched_ = false;
};

}  // namespace game
