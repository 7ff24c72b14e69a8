/*
 * Launches whatever enters the trigger by one of two ways. A character whose controller moves
 * itself is tried first, then a dynamic rigid body, and anything else is left alone and not
 * counted.
 */
#include "kit/items/jumper.hpp"

#include "engine/physics/collider2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/types/type_builder.hpp"
#include "kit/characters/character.hpp"
#include "kit/characters/character_controller.hpp"

namespace kit {

void Jumper::describe(engine::TypeBuilder<Jumper>& t) {
    t.field("jumpBoost", &Jumper::boost_, "upward speed, or impulse for a rigid body");
}

bool Jumper::launch(engine::Collider2D& other) {
    if (Character* c = other.gameObject()->getComponentInParent<Character>()) {
        CharacterController* ctl = c->controller();
        // A character whose controller does not move itself falls through to the rigid body test
        // below.
        if (ctl && ctl->movesItself()) {
            launchCharacter(*c);
            return true;
        }
    }
    engine::Rigidbody2D* body = other.attachedRigidbody();
    if (body && body->bodyType() == engine::RigidbodyType2D::Dynamic) {
        launchBody(*body);
        return true;
    }
    return false;
}

void Jumper::launchCharacter(Character& character) {
    if (CharacterController* ctl = character.controller()) {
        ctl->setVerticalForce(boost_);
        character.movementState().changeState(MovementState::Jumping);
        ++launches_;
    }
}

void Jumper::launchBody(engine::Rigidbody2D& body) {
    engine::Vector2 v = body.velocity();
    // Clearing the fall first makes launches equal: at mass 1, a body falling at 12 leaves at 15,
    // not 3.
    v.y = 0.0f;
    body.setVelocity(v);
    body.addForce({0.0f, boost_}, engine::ForceMode2D::Impulse);
    ++launches_;
}

}  // namespace kit
