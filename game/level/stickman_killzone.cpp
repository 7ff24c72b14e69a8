/*
 * Sends trigger entries and solid contacts through one check, which drops whatever TaggedToucher
 * rejects for "Player" and then asks the level manager for the death. With no level manager in the
 * scene, a touch does nothing.
 */
#include "game/level/stickman_killzone.hpp"

#include "engine/physics/collision2d.hpp"
#include "engine/types/type_builder.hpp"
#include "game/level/marker_support.hpp"
#include "game/level/stickman_level_manager.hpp"

namespace game {

void StickmanKillzone::describe(engine::TypeBuilder<StickmanKillzone>& t) {
    t.field("fatal", &StickmanKillzone::fatal, "the figure bursts instead of falling");
}

void StickmanKillzone::onTriggerEnter2D(engine::Collider2D& other) {
    Touched(other);
}

void StickmanKillzone::onCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.otherCollider)
        Touched(*collision.otherCollider);
}

void StickmanKillzone::Touched(engine::Collider2D& other) const {
    if (!TaggedToucher(other, "Player"))
        return;
    if (StickmanLevelManager* level = StickmanLevelManager::Instance().tryGet())
        level->KillPlayer(fatal);
}

}  // namespace game
