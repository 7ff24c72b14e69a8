#pragma once

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "kit/items/kill_on_touch.hpp"

namespace game {

// Water that drowns the figure it is meant for: any figure, or only the one whose swap order
// is OderPlayerType. Only kit characters that can be swapped count, and dead ones are left
// alone. Ice beams freeze it: an ice sheet shows over it and its bubbles stop, while the
// trigger itself stays on (what keeps the figure out is the ice it stands on).
class StickmanWater : public kit::KillOnTouch {
public:
    static void describe(engine::TypeBuilder<StickmanWater>& t);

    void onTriggerEnter2D(engine::Collider2D& other) override;
    // Only touching the water itself counts, never a solid contact.
    void onCollisionEnter2D(const engine::Collision2D&) override {}

    void SetFrozen(bool f);

    // Which character order this water kills; -1 kills any.
    int OderPlayerType = -1;
    engine::Ref<engine::GameObject> frozenSurface;
    bool frozen = false;
    std::string freezeSFX = "sfx_freeze";

    static constexpr float kIceFadeSeconds = 2.0f;
};

}  // namespace game
