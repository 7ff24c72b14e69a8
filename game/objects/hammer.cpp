/*
 * Sets the swing's pace on the animator and plays the smash sound when called by name.
 */
#include "game/objects/hammer.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/game_object.hpp"
#include "engine/types/type_builder.hpp"
#include "game/objects/trap_sound.hpp"

namespace game {

void Hammer::describe(engine::TypeBuilder<Hammer>& t) {
    t.field("speed", &Hammer::speed, "swing speed multiplier")
        .field("smashSFX", &Hammer::smashSFX, "clip played by the swing's events")
        .method("PlaySFX", &Hammer::PlaySFX);
}

void Hammer::onFirstFrame() {
    // The speed is handed over just once, so later changes to the field do not reach the animator
    // from here.
    if (auto* animator = gameObject()->getComponent<engine::Animator>())
        animator->setSpeed(speed);
}

void Hammer::PlaySFX() {
    TrapSound::Play3D(smashSFX, transform().position(), kHeardWithin);
}

}  // namespace game
