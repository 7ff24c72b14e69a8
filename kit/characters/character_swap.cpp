/*
 * Hands a character over to the player and back to its brain. Both directions change the
 * character's type and player id, its input binding, the brain and the leftover walking speed
 * together, so that only one side steers at a time. The id to give back is stored during
 * initialisation, which both directions therefore run first.
 */
#include "kit/characters/character_swap.hpp"

#include "engine/core/game_object.hpp"
#include "engine/types/type_builder.hpp"
#include "kit/characters/ai_brain.hpp"
#include "kit/characters/character.hpp"
#include "kit/characters/character_horizontal_movement.hpp"

namespace kit {

void CharacterSwap::describe(engine::TypeBuilder<CharacterSwap>& t) {
    t.field("order", &CharacterSwap::order_, "place in the swap sequence")
        .field("playerId", &CharacterSwap::playerId_, "player that takes it over")
        .field("aiBrain", &CharacterSwap::brain_, "switched off while the player steers")
        .field("horizontalMovement", &CharacterSwap::movement_, "stopped on every swap")
        .method("SwapToThisCharacter", &CharacterSwap::swapToThisCharacter)
        .method("ResetCharacterSwap", &CharacterSwap::resetCharacterSwap);
}

AIBrain* CharacterSwap::aiBrain() const {
    return brain_.tryGet();
}

CharacterHorizontalMovement* CharacterSwap::horizontalMovement() const {
    return movement_.tryGet();
}

void CharacterSwap::initialization() {
    if (!brain_)
        brain_ = gameObject()->getComponentInParent<AIBrain>();
    Character* c = character();
    if (!movement_ && c)
        movement_ = c->findAbility<CharacterHorizontalMovement>();
    // Read before either swap method can overwrite the character's id.
    if (c)
        savedPlayerId_ = c->playerId();
}

bool CharacterSwap::isCurrentCharacter() const {
    const Character* c = character();
    return c && c->characterType() == CharacterType::Player && c->playerId() == playerId_;
}

void CharacterSwap::swapToThisCharacter() {
    // A swap can arrive before the first frame; the saved id and the found components must exist
    // by then.
    initialize();
    Character* c = character();
    if (!c)
        return;
    // The id goes in before the binding, because the input manager is the one serving the
    // character's player id.
    c->setPlayerId(playerId_);
    c->setCharacterType(CharacterType::Player);
    c->bindToInputManager();
    if (AIBrain* b = aiBrain())
        b->setBrainActive(false);
    // A move set by the brain holds until changed, so it would carry on into the player's turn.
    if (CharacterHorizontalMovement* m = horizontalMovement())
        m->resetHorizontalSpeed();
    if (swapStartFeedback)
        swapStartFeedback();
}

void CharacterSwap::resetCharacterSwap() {
    initialize();
    Character* c = character();
    if (!c)
        return;
    // Taken before the type and id change, since both are part of the test. It keeps the stop
    // feedback to the character actually being left.
    const bool wasCurrent = isCurrentCharacter();
    c->setCharacterType(CharacterType::AI);
    c->setPlayerId(savedPlayerId_);
    c->unbindFromInputManager();
    if (AIBrain* b = aiBrain())
        b->setBrainActive(true);
    if (CharacterHorizontalMovement* m = horizontalMovement())
        m->resetHorizontalSpeed();
    if (wasCurrent && swapStopFeedback)
        swapStopFeedback();
}

void CharacterSwap::resetAbility() {
    if (CharacterHorizontalMovement* m = horizontalMovement())
        m->resetHorizontalSpeed();
}

}  // namespace kit
