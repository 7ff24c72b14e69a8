/*
 * Hands control of a level's figures from one to another: swapToThisCharacter makes a figure the
 * player's and resetCharacterSwap returns it to its AI brain. The two mirror each other over
 * depth, player id, character type, input binding, brain and tag, so a step added to one usually
 * needs its opposite in the other. Both do nothing further when there is no character.
 */
#include "game/characters/stickman_swap.hpp"

#include "engine/core/game_object.hpp"
#include "engine/types/type_builder.hpp"
#include "game/characters/player_controller.hpp"
#include "game/characters/player_event.hpp"
#include "kit/characters/ai_brain.hpp"
#include "kit/characters/character.hpp"
#include "kit/characters/character_horizontal_movement.hpp"
#include "kit/events/event_bus.hpp"

namespace game {

namespace {

constexpr const char* kPlayerTag = "Player";
constexpr const char* kIdleTag = "Untagged";

void moveZ(engine::Transform& t, float dz) {
    engine::Vector3 at = t.position();
    at.z += dz;
    t.setPosition(at);
}

}  // namespace

// The kit's swap methods are inherited under their names.
void StickmanSwap::describe(engine::TypeBuilder<StickmanSwap>& /*t*/) {}

// Without a character the answer is AI, so a caller needs no null check of its own.
kit::CharacterType StickmanSwap::GetCharacterType() const {
    const kit::Character* c = character();
    return c ? c->characterType() : kit::CharacterType::AI;
}

// Gives the starting figure the same offset a swap would, so that the first reset, which adds
// kFrontOffset back, returns it to its old z.
void StickmanSwap::initialization() {
    kit::CharacterSwap::initialization();
    if (isCurrentCharacter()) {
        if (kit::Character* c = character())
            moveZ(c->transform(), -kFrontOffset);
    }
}

void StickmanSwap::swapToThisCharacter() {
    initialize();
    kit::Character* c = character();
    if (!c)
        return;
    if (swapStartFeedback)
        swapStartFeedback();
    moveZ(c->transform(), -kFrontOffset);
    c->setPlayerId(playerId());
    c->setCharacterType(kit::CharacterType::Player);
    c->bindToInputManager();
    if (kit::AIBrain* b = aiBrain())
        b->setBrainActive(false);
    c->gameObject()->setTag(kPlayerTag);
    if (auto* figure = c->getComponent<PlayerController>())
        kit::EventBus::broadcast(PlayerEvent{PlayerEventType::TookControl, figure});
}

void StickmanSwap::resetCharacterSwap() {
    initialize();
    kit::Character* c = character();
    if (!c)
        return;
    if (swapStopFeedback)
        swapStopFeedback();
    // The move is relative, so resetting a figure that is not in front without this test would
    // push it 0.1 behind the others.
    if (isCurrentCharacter())
        moveZ(c->transform(), kFrontOffset);
    c->setCharacterType(kit::CharacterType::AI);
    c->setPlayerId(savedPlayerId());
    c->unbindFromInputManager();
    if (kit::CharacterHorizontalMovement* m = horizontalMovement())
        m->resetHorizontalSpeed();
    if (auto* figure = c->getComponent<PlayerController>())
        figure->SetHorizontalInput(0);
    c->gameObject()->setTag(kIdleTag);
    if (kit::AIBrain* b = aiBrain())
        b->setBrainActive(true);
}

}  // namespace game
