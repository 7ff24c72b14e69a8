#pragma once

#include "kit/items/kill_on_touch.hpp"

namespace game {

// A hazard that kills the player on touch, by trigger or by solid contact, through the level
// manager: the kit's own killing is not used, since the game's figure dies through its own
// controller.
class StickmanKillzone : public kit::KillOnTouch {
public:
    static void describe(engine::TypeBuilder<StickmanKillzone>& t);

    void onTriggerEnter2D(engine::Collider2D& other) override;
    void onCollisionEnter2D(const engine::Collision2D& collision) override;

    // The figure bursts apart instead of playing its death animation.
    bool fatal = false;

private:
    void Touched(engine::Collider2D& other) const;
};

}  // namespace game
