/*
 * Turns a horizontal move into facing, movement state, animator values and, for a self-moving
 * controller, a force. Each step takes the move from the bound input manager or keeps the last one
 * set, cuts small values to zero and tests for a wall on the side the result points to. The state
 * and the force both use that test, so the speed has to be settled first. The animator update then
 * reads the stored speed and the character's state.
 */
#include "kit/characters/character_horizontal_movement.hpp"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.hpp"
#include "engine/types/type_builder.hpp"
#include "kit/characters/animator_parameters.hpp"
#include "kit/characters/character.hpp"
#include "kit/characters/character_controller.hpp"
#include "kit/input/input_manager.hpp"

namespace kit {

void CharacterHorizontalMovement::describe(engine::TypeBuilder<CharacterHorizontalMovement>& t) {
    t.field("walkSpeed", &CharacterHorizontalMovement::walkSpeed_, "units per second at full move")
        .field("idleThreshold", &CharacterHorizontalMovement::idleThreshold_,
               "normalised speed below which it stands")
        .field("stopWalkingWhenCollidingWithAWall", &CharacterHorizontalMovement::stopAtWalls_)
        .field("readInput", &CharacterHorizontalMovement::readInput_,
               "take the move from the bound input manager")
        .method("SetHorizontalMove", &CharacterHorizontalMovement::setHorizontalMove)
        .method("ResetHorizontalSpeed", &CharacterHorizontalMovement::resetHorizontalSpeed);
}

void CharacterHorizontalMovement::setHorizontalMove(float value) {
    move_ = std::clamp(value, -1.0f, 1.0f);
}

void CharacterHorizontalMovement::resetHorizontalSpeed() {
    move_ = 0.0f;
    normalized_ = 0.0f;
    if (Character* c = character()) {
        if (CharacterController* ctl = c->controller(); ctl && ctl->movesItself())
            ctl->setHorizontalForce(0.0f);
    }
}

bool CharacterHorizontalMovement::detectWalls() {
    const Character* c = character();
    const CharacterController* ctl = c ? c->controller() : nullptr;
    if (!ctl)
        return false;
    // Zero speed matches neither side, so standing still beside a wall does not count as pressing
    // against it.
    return (normalized_ < 0.0f && ctl->collidingLeft()) ||
           (normalized_ > 0.0f && ctl->collidingRight());
}

void CharacterHorizontalMovement::processAbility() {
    Character* c = character();
    if (!c)
        return;
    // With no input manager bound the move keeps its last value, so setHorizontalMove() can steer
    // even while input reading is on.
    if (readInput_) {
        if (const InputManager* in = c->linkedInputManager())
            move_ = in->primaryMovement().x;
    }
    // At the default threshold of 0.05 a move of 0.04 becomes exactly 0, which the state update
    // compares against, while 0.5 passes unscaled. Zero also leaves the facing as it was.
    normalized_ = std::abs(move_) < idleThreshold_ ? 0.0f : move_;
    if (normalized_ > 0.0f)
        c->face(Facing::Right);
    else if (normalized_ < 0.0f)
        c->face(Facing::Left);

    const bool againstWall = detectWalls();
    updateMovementState(againstWall);
    if (CharacterController* ctl = c->controller(); ctl && ctl->movesItself()) {
        const bool stop = againstWall && stopAtWalls_;
        // With the default walk speed of 6, a move of -0.5 asks for -3, or for 0 at a wall on the
        // left, while normalized_ stays at -0.5.
        ctl->setHorizontalForce(stop ? 0.0f : normalized_ * walkSpeed_);
    }
}

// Needs a character, which processAbility() has already checked. Without a controller the
// character is treated as grounded; off the ground the state is left alone.
void CharacterHorizontalMovement::updateMovementState(bool againstWall) {
    Character* c = character();
    const CharacterController* ctl = c->controller();
    if (ctl && !ctl->grounded())
        return;
    auto& m = c->movementState();
    // Other abilities own the remaining states (running, jumping).
    const MovementState now = m.currentState();
    if (now != MovementState::Idle && now != MovementState::Walking &&
        now != MovementState::PushWall)
        return;
    if (normalized_ == 0.0f)
        m.changeState(MovementState::Idle);
    else if (againstWall)
        m.changeState(MovementState::PushWall);
    else
        m.changeState(MovementState::Walking);
}

void CharacterHorizontalMovement::initializeAnimatorParameters() {
    parameters_.clear();
    const Character* c = character();
    const engine::Animator* a = c ? c->animator() : nullptr;
    using engine::AnimatorParameterType;
    AnimatorParameters::registerIfPresent(a, "Speed", speedHash_, AnimatorParameterType::Float,
                                          parameters_);
    AnimatorParameters::registerIfPresent(a, "Walking", walkingHash_, AnimatorParameterType::Bool,
                                          parameters_);
    AnimatorParameters::registerIfPresent(a, "PushWall", pushWallHash_, AnimatorParameterType::Bool,
                                          parameters_);
}

void CharacterHorizontalMovement::updateAnimator() {
    Character* c = character();
    if (!c)
        return;
    engine::Animator* a = c->animator();
    const MovementState s = c->movementState().currentState();
    // The sign is dropped, so walking left at -0.5 sends 0.5.
    AnimatorParameters::updateFloat(a, speedHash_, std::abs(normalized_), parameters_);
    AnimatorParameters::updateBool(a, walkingHash_, s == MovementState::Walking, parameters_);
    AnimatorParameters::updateBool(a, pushWallHash_, s == MovementState::PushWall, parameters_);
}

}  // namespace kit
