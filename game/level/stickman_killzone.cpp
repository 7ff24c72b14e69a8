/*
 * Both contact callbacks end in Touched, which decides who was touched and hands the death to the
 * level manager. A collider tagged as the player costs a full level death; an untagged figure that
 * can be swapped to goes through KillFigure instead. In a scene without a level manager a touch
 * does nothing.
 */
#include "game/level/stickman_killzone.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/collision2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/types/type_builder.hpp"
#include "game/characters/player_controller.hpp"
#include "game/characters/stickman_swap.hpp"
#include "game/level/marker_support.hpp"
#include "game/level/stickman_level_manager.hpp"
#include "kit/characters/character.hpp"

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
    StickmanLevelManager* level = StickmanLevelManager::Instance().tryGet();
    if (!level)
        return;
    if (TaggedToucher(other, "Player")) {
        level->KillPlayer(fatal);
        return;
    }
    // The idle figure of a two-figure level is not tagged, yet must not fall forever.
    const engine::Rigidbody2D* body = other.attachedRigidbody();
    // The collider may sit on a child of the body, so the object holding the rigidbody is
    // preferred to the collider's own.
    engine::GameObject* carrier = body ? body->gameObject() : other.gameObject();
    auto* figure = carrier ? carrier->getComponent<PlayerController>() : nullptr;
    if (figure && figure->getComponent<StickmanSwap>())
        level->KillFigure(*figure, fatal);
}

}  // namespace game
