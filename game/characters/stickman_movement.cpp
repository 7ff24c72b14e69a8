/*
 * Gives the kit's walk its own wall check: side contact while walking or running puts the
 * character into PushWall, and the result is true only when that was done.
 */
#include "game/characters/stickman_movement.hpp"

#include "engine/core/game_object.hpp"
#include "engine/types/type_builder.hpp"
#include "game/characters/stickman_pushable.hpp"
#include "kit/characters/character.hpp"
#include "kit/characters/character_controller.hpp"

namespace game {

void StickmanMovement::describe(engine::TypeBuilder<StickmanMovement>& /*t*/) {}

bool StickmanMovement::detectWalls() {
    if (!stopWalkingWhenCollidingWithAWall())
        return false;
    kit::Character* c = character();
    const kit::CharacterController* ctl = c ? c->controller() : nullptr;
    if (!ctl || !ctl->collidingSideways())
        return false;
    // In other states side contact is ignored, so touching a wall does not cut them short.
    const kit::MovementState state = c->movementState().currentState();
    // PushWall holds while the contact lasts, so the state does not flicker back to Walking.
    if (state != kit::MovementState::Walking && state != kit::MovementState::Running &&
        state != kit::MovementState::PushWall)
        return false;
    // The pushable may sit on a parent of the object underfoot. Returning here leaves the state as
    // it is; StickmanPushable::RideTest() answers this side contact by sliding the block.
    if (const engine::GameObject* under = ctl->standingOn();
        under && under->getComponentInParent<StickmanPushable>())
        return false;
    c->movementState().changeState(kit::MovementState::PushWall);
    return true;
}

}  // namespace game
