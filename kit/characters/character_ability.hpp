#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace kit {

class Character;

// A piece of behaviour a character runs: the character calls the process steps each frame
// while it is in the Normal condition, and asks every enabled, initialised ability to update
// its animator parameters after its own. Subclasses override the hooks they need.
class CharacterAbility : public engine::Component {
public:
    CharacterAbility() = default;
    // A copy starts uninitialised and finds its own character.
    CharacterAbility(const CharacterAbility& other) : engine::Component(other) {}

    static void describe(engine::TypeBuilder<CharacterAbility>& t);

    Character* character() const { return character_.tryGet(); }
    bool abilityInitialized() const { return initialized_; }
    // Finds the character (on this object or above) and runs initialization() once.
    void initialize();

    // Per-frame steps, in this order, driven by the character.
    virtual void earlyProcessAbility() {}
    virtual void processAbility() {}
    virtual void lateProcessAbility() {}

    // Registers the animator parameters this ability drives; called once at initialisation.
    virtual void initializeAnimatorParameters() {}
    virtual void updateAnimator() {}
    // Back to the state of a fresh spawn.
    virtual void resetAbility() {}

    void onCreate() override;
    void onFirstFrame() override;
    void onDestroy() override;

protected:
    virtual void initialization() {}

private:
    engine::Ref<Character> character_;
    bool initialized_ = false;
};

}  // namespace kit
