/*
 * Holds the body state that the owner of the motion reports, and passes the parts that concern the
 * character on to its horizontal movement and condition.
 */
#include "kit/characters/fed_character_controller.hpp"

#include "engine/types/type_builder.hpp"
#include "kit/characters/character.hpp"
#include "kit/characters/character_horizontal_movement.hpp"

namespace kit {

void FedCharacterController::describe(engine::TypeBuilder<FedCharacterController>& t) {
    t.field("collisionsOn", &FedCharacterController::collisions_, "collisions switch");
}

// Drops the requested force as well, but leaves the collision and gravity switches as they were.
void FedCharacterController::resetState() {
    grounded_ = left_ = right_ = above_ = below_ = false;
    speed_ = worldSpeed_ = requested_ = {};
    standingOn_.reset();
}

void FedCharacterController::setColliding(bool left, bool right, bool above, bool below) {
    left_ = left;
    right_ = right;
    above_ = above;
    below_ = below;
}

void FedCharacterController::apply(const FeedFrame& frame) {
    grounded_ = frame.grounded;
    left_ = frame.collidingLeft;
    right_ = frame.collidingRight;
    // Ground contact doubles as the collision below.
    below_ = frame.grounded;
    setSpeed(frame.speed);
    auto* c = getComponent<Character>();
    if (!c)
        return;
    if (auto* move = c->findAbility<CharacterHorizontalMovement>())
        move->setHorizontalMove(frame.normalizedHorizontalSpeed);
    if (frame.dead)
        c->setCondition(ConditionState::Dead);
    else if (c->condition() == ConditionState::Dead)
        c->setCondition(ConditionState::Normal);
}

void FedCharacterController::setSpeed(engine::Vector2 own, engine::Vector2 world) {
    speed_ = own;
    worldSpeed_ = world;
}

}  // namespace kit
