/*
 * Clamps the hit points to their limits and tells the Character on the same object, if there is
 * one, of death and revival. A hit that uses up the last points ends in kill(), so both ways of
 * dying set the condition in one place.
 */
#include "kit/characters/health.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/types/type_builder.hpp"
#include "kit/characters/character.hpp"

namespace kit {

void Health::describe(engine::TypeBuilder<Health>& t) {
    t.field("maximumHealth", &Health::maximum_, "hit points when full")
        .field("initialHealth", &Health::initial_, "hit points at start")
        .field("invulnerable", &Health::invulnerable_, "ignores damage")
        .method("Kill", &Health::kill)
        .method("Revive", &Health::revive)
        .method("Damage", &Health::damage);
}

void Health::onCreate() {
    // std::clamp needs its bounds in order, so maximum_ must not be negative here.
    current_ = std::clamp(initial_, 0, maximum_);
}

void Health::setMaximumHealth(int h) {
    maximum_ = std::max(1, h);
    // Lowering the maximum cuts the current points, raising it does not heal: 80 of 100 becomes 50
    // of 50, then 50 of 200.
    current_ = std::min(current_, maximum_);
}

void Health::damage(int amount) {
    if (invulnerable_ || isDead() || amount <= 0)
        return;
    current_ = std::max(0, current_ - amount);
    if (current_ == 0)
        kill();
}

void Health::kill() {
    // Works on an invulnerable character too, since only damage() checks that flag.
    current_ = 0;
    if (auto* c = getComponent<Character>())
        c->setCondition(ConditionState::Dead);
}

void Health::revive() {
    resetHealthToMaxHealth();
    if (auto* c = getComponent<Character>())
        c->setCondition(ConditionState::Normal);
}

}  // namespace kit
