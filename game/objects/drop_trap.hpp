#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/physics/contact_listener2d.hpp"

namespace engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// A block that trembles while it waits. When the player touches the trap's trigger it shakes
// hard for `dropDelay` seconds and then falls under gravity, once: later touches only shake it.
class DropTrap : public engine::Component, public engine::ContactListener2D {
public:
    static constexpr float kIdleStrength = 5.0f;
    static constexpr float kIdleSeconds = 1.0f;
    static constexpr float kDropStrength = 40.0f;
    static constexpr int kVibrato = 30;
    static constexpr float kRandomness = 20.0f;

    static void describe(engine::TypeBuilder<DropTrap>& t);

    void onFirstFrame() override;
    void onTriggerEnter2D(engine::Collider2D& other) override;

    bool fallen() const;

    engine::Ref<engine::GameObject> trap;
    float dropDelay = 0.6f;
    std::string dropSFX = "sfx_drop";
    float maxDistanceSFX = 15.0f;

private:
    void Drop();
};

}  // namespace game
