/*
 * Plays a timed strike when a collider tagged "Player" enters the plant's trigger. The callback
 * starts a routine that raises `attacking` and the animator's "Attacking" bool, waits
 * kStrikeSeconds, then lowers both.
 */
#include "game/objects/plant.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/types/type_builder.hpp"

namespace game {

void Plant::describe(engine::TypeBuilder<Plant>& t) {
    t.field("animator", &Plant::animator, "takes \"Attacking\"");
}

void Plant::onFirstFrame() {
    attacking = false;
}

void Plant::onTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject()->compareTag("Player"))
        startRoutine(IEAttack());
}

engine::Routine Plant::IEAttack() {
    attacking = true;
    if (engine::Animator* a = animator.tryGet())
        a->setBool("Attacking", true);
    co_await engine::waitSeconds(kStrikeSeconds);
    attacking = false;
    // Looked up again, since the animator may have gone during the wait.
    if (engine::Animator* a = animator.tryGet())
        a->setBool("Attacking", false);
}

}  // namespace game
