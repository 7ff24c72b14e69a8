#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class Animator;
class BoxCollider2D;
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class StickmanAudioSource;

// A fan whose wind area (a box collider carrying the push, an area effector) blows while it is
// on. A fan switch turns it on and off; one that may not be turned off stays on once running.
class ItemFan : public engine::Component {
public:
    static void describe(engine::TypeBuilder<ItemFan>& t);

    void onFirstFrame() override;
    void ToggleFanSwitch(bool status);

    // The wind area is enabled.
    bool running() const;

    engine::Ref<engine::BoxCollider2D> collider2D;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> effect;
    engine::Ref<StickmanAudioSource> audioSource;
    bool defaultOn = true;
    bool canTurnOff = true;

private:
    void Set(bool on);
};

}  // namespace game
