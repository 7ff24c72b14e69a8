/*
 * Makes a grounded character jump on request: input and code set the same flag, which each step
 * takes and clears before it sets the upward force and the Jumping state.
 */
#include "kit/characters/character_jump.hpp"

#include "engine/types/type_builder.hpp"
#include "kit/characters/character.hpp"
#include "kit/characters/character_controller.hpp"
#include "kit/input/input_manager.hpp"

namespace kit {

void CharacterJump::describe(engine::TypeBuilder<CharacterJump>& t) {
    t.field("jumpSpeed", &CharacterJump::jumpSpeed_, "upward speed at take-off")
        .method("JumpStart", &CharacterJump::jumpStart);
}

void CharacterJump::processAbility() {
    Character* c = character();
    if (!c)
        return;
    if (const InputManager* in = c->linkedInputManager();
        in && in->jumpButton().state == ButtonState::Down)
        requested_ = true;
    const bool wanted = requested_;
    // Cleared before the checks below, so a request made in the air is lost instead of firing on
    // landing.
    requested_ = false;
    CharacterController* ctl = c->controller();
    if (!wanted || !ctl || !ctl->movesItself() || !ctl->grounded())
        return;
    ctl->setVerticalForce(jumpSpeed_);
    c->movementState().changeState(MovementState::Jumping);
    ++jumps_;
}

}  // namespace kit
