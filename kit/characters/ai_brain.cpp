/*
 * Adds up active time and calls think() on each update that finds the brain on and the character
 * able to act.
 */
#include "kit/characters/ai_brain.hpp"

#include "engine/core/time.hpp"
#include "engine/types/type_builder.hpp"
#include "kit/characters/character.hpp"

namespace kit {

void AIBrain::describe(engine::TypeBuilder<AIBrain>& t) {
    t.field("brainActive", &AIBrain::active_, "think every frame")
        .method("SetBrainActive", &AIBrain::setBrainActive)
        .method("ResetBrain", &AIBrain::resetBrain);
}

void AIBrain::setBrainActive(bool on) {
    // Only a switch from off to on resets; repeating the call keeps the running time.
    if (on && !active_)
        resetBrain();
    active_ = on;
}

void AIBrain::onUpdate() {
    if (!active_)
        return;
    // A missing character does not stop the brain; a Dead or Frozen one also stops the clock.
    if (const Character* c = getComponent<Character>();
        c && c->condition() != ConditionState::Normal)
        return;
    timeActive_ += engine::Time::deltaTime();
    think();
}

}  // namespace kit
