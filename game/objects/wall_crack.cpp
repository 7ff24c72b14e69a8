/*
 * Turns a touch by a collider tagged as the player into the crumble: it plays the rubble if one is
 * set, logs, then switches the wall off.
 */
#include "game/objects/wall_crack.hpp"

#include "engine/core/game_object.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/util/log.hpp"
#include "game/level/marker_support.hpp"

namespace game {

void WallCrack::describe(engine::TypeBuilder<WallCrack>& t) {
    t.field("crackBreak", &WallCrack::crackBreak, "rubble played as the wall crumbles");
}

void WallCrack::onTriggerEnter2D(engine::Collider2D& other) {
    if (!TaggedToucher(other, "Player"))
        return;
    if (engine::ParticleSystem* rubble = crackBreak.tryGet())
        rubble->play();
    engine::Log::debug("WallCrack '{}': crumbles", gameObject()->name());
    // Children are switched off too, so rubble parented here would vanish with the wall.
    gameObject()->setActive(false);
}

}  // namespace game
