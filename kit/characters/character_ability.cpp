/*
 * Ties an ability to the character on its object or above: it joins that character's list on
 * creation, is set up once by the first frame or an earlier initialize(), and leaves the list on
 * destruction.
 */
#include "kit/characters/character_ability.hpp"

#include "engine/core/game_object.hpp"
#include "engine/types/type_builder.hpp"
#include "kit/characters/character.hpp"

namespace kit {

void CharacterAbility::describe(engine::TypeBuilder<CharacterAbility>& t) {
    t.method("ResetAbility", &CharacterAbility::resetAbility);
}

void CharacterAbility::onCreate() {
    character_ = gameObject()->getComponentInParent<Character>();
    if (Character* c = character_.tryGet())
        c->addAbility(this);
}

void CharacterAbility::initialize() {
    if (initialized_)
        return;
    if (!character_)
        character_ = gameObject()->getComponentInParent<Character>();
    // Set before the hooks run, so a hook that calls initialize() again returns at once.
    initialized_ = true;
    initialization();
    initializeAnimatorParameters();
}

void CharacterAbility::onFirstFrame() {
    initialize();
}

void CharacterAbility::onDestroy() {
    if (Character* c = character_.tryGet())
        c->removeAbility(this);
}

}  // namespace kit
