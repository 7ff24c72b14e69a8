/*
 * Plays the Animation on the trap's own object whenever the player enters its trigger; without
 * that component a touch does nothing.
 */
#include "game/objects/trap.hpp"

#include "engine/animation/animation.hpp"
#include "engine/core/game_object.hpp"
#include "engine/types/type_builder.hpp"
#include "game/level/marker_support.hpp"

namespace game {

void Trap::describe(engine::TypeBuilder<Trap>&) {}

void Trap::onTriggerEnter2D(engine::Collider2D& other) {
    if (!TaggedToucher(other, "Player"))
        return;
    if (auto* animation = gameObject()->getComponent<engine::Animation>())
        animation->play();
}

}  // namespace game
