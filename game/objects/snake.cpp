/*
 * A trigger contact with the player starts a routine that holds `attacking` and the animator's
 * flag on for kStrikeSeconds.
 */
#include "game/objects/snake.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/collider2d.hpp"

namespace game {

void Snake::onFirstFrame() {
    EnemyWalker::onFirstFrame();
    attacking = false;
}

void Snake::onTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject()->compareTag("Player"))
        startRoutine(IEAttack());
}

engine::Routine Snake::IEAttack() {
    attacking = true;
    if (engine::Animator* a = animator.tryGet())
        a->setBool("Attacking", true);
    co_await engine::waitSeconds(kStrikeSeconds);
    attacking = false;
    // The animator is looked up afresh because the reference may have emptied during the wait.
    if (engine::Animator* a = animator.tryGet())
        a->setBool("Attacking", false);
}

}  // namespace game
