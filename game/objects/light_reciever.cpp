/*
 * Keeps a receiver's lit state and shows it through a glow, a fading sprite and a platform that
 * moves along its path. Active() and Inactive() act only on a change of state and share one method
 * for the visible part.
 */
#include "game/objects/light_reciever.hpp"

#include "engine/particles/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/types/type_builder.hpp"
#include "kit/platforms/path_moving_platform.hpp"
#include "packages/tween/tweens.hpp"

namespace game {

void LightReciever::describe(engine::TypeBuilder<LightReciever>& t) {
    t.field("inactive", &LightReciever::inactive, "the unlit look, shown while dark")
        .field("active", &LightReciever::active, "the glow, emitting while lit")
        .field("movingPlatform", &LightReciever::movingPlatform,
               "moved to its path's end while lit, back to its start while dark")
        .field("isActive", &LightReciever::isActive)
        .method("Active", &LightReciever::Active)
        .method("Inactive", &LightReciever::Inactive);
}

void LightReciever::onFirstFrame() {
    // Changes something only if `isActive` was already true. A laser still resting on the receiver
    // lights it again at its next step.
    Inactive();
}

void LightReciever::Active() {
    // Beams call this repeatedly; without the return each call would restart the fade.
    if (isActive)
        return;
    isActive = true;
    Show(true);
}

void LightReciever::Inactive() {
    if (!isActive)
        return;
    isActive = false;
    Show(false);
}

void LightReciever::Show(bool lit) {
    if (auto* glow = active.tryGet())
        glow->emission.rateOverTime = lit ? kGlowRate : 0.0f;
    if (auto* sprite = inactive.tryGet()) {
        // A fade still running would pull the sprite's alpha the other way, so it is ended first.
        tween::kill(*sprite);
        tween::fade(*sprite, lit ? 0.0f : 1.0f, kFadeSeconds);
    }
    if (auto* platform = movingPlatform.tryGet()) {
        if (lit)
            platform->moveTowardsEnd();
        else
            platform->moveTowardsStart();
    }
}

}  // namespace game
