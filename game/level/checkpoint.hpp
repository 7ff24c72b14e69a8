#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"
#include "engine/physics/contact_listener2d.hpp"

namespace engine {
class SpriteRenderer;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// A respawn point the player reaches by touching its trigger. The first touch plays its sound
// and turns the marker edge-on and back to show its active face; it becomes the level
// manager's checkpoint then, and stays active for the rest of the level.
class Checkpoint : public engine::Component, public engine::ContactListener2D {
public:
    // Half of the turn: edge-on after this long, facing again after twice this.
    static constexpr float kTurnSeconds = 0.1f;

    static void describe(engine::TypeBuilder<Checkpoint>& t);

    void onTriggerEnter2D(engine::Collider2D& other) override;

    // The face shown once reached, on the marker's sprite renderer (its own, else the first
    // one below it). Empty keeps the face it has.
    std::string activeSprite;
    bool isActive = false;
    std::string activateSFX = "sfx_checkpoint";

private:
    engine::Routine IEActivate();
    engine::SpriteRenderer* Face() const;
};

}  // namespace game
