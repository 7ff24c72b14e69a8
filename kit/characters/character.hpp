#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/vector3.hpp"
#include "kit/characters/character_states.hpp"
#include "kit/characters/state_machine.hpp"

namespace engine {
class Animator;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace kit {

class CharacterAbility;
class CharacterController;
class Health;
class InputManager;

// A figure of the game: who steers it (type and player id), its condition and movement
// states, its abilities, an optional health and animator, and the controller that knows about
// its body. The controller is either a mover of its own or an adapter fed by another
// component (see CharacterController); the character works the same with both.
//
// Every frame: a fresh random number, then, in the Normal condition, each enabled ability's
// early, main and late steps, then the airborne movement states from the controller. In the
// late update, with default animator handling on and an animator present, the character's own
// parameters and then every enabled, initialised ability's.
class Character : public engine::Component {
public:
    Character() = default;
    Character(const Character& other);
    ~Character() override;

    static void describe(engine::TypeBuilder<Character>& t);

    CharacterType characterType() const { return type_; }
    void setCharacterType(CharacterType t) { type_ = t; }
    const std::string& playerId() const { return playerId_; }
    void setPlayerId(std::string id) { playerId_ = std::move(id); }

    StateMachine<ConditionState>& conditionState() { return condition_; }
    const StateMachine<ConditionState>& conditionState() const { return condition_; }
    StateMachine<MovementState>& movementState() { return movement_; }
    const StateMachine<MovementState>& movementState() const { return movement_; }
    ConditionState condition() const { return condition_.currentState(); }
    void setCondition(ConditionState s) { condition_.changeState(s); }
    bool alive() const { return condition() != ConditionState::Dead; }

    // Stops acting until unfreeze(); the mover, if it moves itself, stops and floats.
    void freeze();
    // Back to Normal, whatever froze it.
    void unfreeze();

    bool isFacingRight() const { return facingRight_; }
    Facing facing() const { return facingRight_ ? Facing::Right : Facing::Left; }
    void face(Facing direction);
    void flip() { face(facingRight_ ? Facing::Left : Facing::Right); }
    engine::GameObject* model() const { return model_.tryGet(); }
    void setModel(engine::GameObject* m) { model_ = m; }

    // The first component of this object that implements CharacterController, looked up each
    // time, so swapping the mover for an adapter needs no wiring. Animator and health are
    // found on this object (the animator also below it) unless set.
    CharacterController* controller() const;
    engine::Animator* animator() const;
    void setAnimator(engine::Animator* a);
    Health* health() const;
    // Not grounded, per the controller; false without one.
    bool airborne() const;

    // Abilities on this object and its children, in hierarchy order.
    const std::vector<engine::Ref<CharacterAbility>>& abilities() const { return abilities_; }
    template <class T>
    T* findAbility() const;
    void addAbility(CharacterAbility* ability);
    void removeAbility(CharacterAbility* ability);

    // The input manager serving this character's player id, or null.
    InputManager* linkedInputManager() const;
    void bindToInputManager();
    // Also zeroes what the abilities had read from it.
    void unbindFromInputManager();

    // A number in [0, 1], drawn again each frame (animations pick idle variants from it).
    float randomValue() const { return random_; }
    bool defaultAnimatorHandling() const { return defaultAnimatorHandling_; }
    void setDefaultAnimatorHandling(bool on) { defaultAnimatorHandling_ = on; }
    const std::set<int>& animatorParameters() const { return animatorParameters_; }

    // Moves to the spawn point facing that way, condition Normal, health restored and
    // abilities reset.
    virtual void respawnAt(engine::Vector3 spawn, Facing facing);
    virtual void initializeAnimatorParameters();
    virtual void updateAnimators();

    void onCreate() override;
    void onFirstFrame() override;
    void onUpdate() override;
    void onLateUpdate() override;

protected:
    // Each frame before the abilities; override to add work of the character's own.
    virtual void everyFrame() {}
    void updateAirborneStates();

private:
    CharacterType type_ = CharacterType::AI;
    std::string playerId_ = "Player1";
    bool facingRight_ = true;
    Facing initialFacing_ = Facing::Right;
    bool defaultAnimatorHandling_ = true;
    // Flipped (scale x) to face left; without one only the facing flag changes.
    engine::Ref<engine::GameObject> model_;
    engine::Ref<engine::Animator> animator_;

    StateMachine<ConditionState> condition_{ConditionState::Normal};
    StateMachine<MovementState> movement_{MovementState::Idle};
    std::vector<engine::Ref<CharacterAbility>> abilities_;
    engine::Ref<InputManager> input_;
    float random_ = 0.0f;
    bool animatorInitialized_ = false;

    std::set<int> animatorParameters_;
    int groundedHash_ = 0;
    int airborneHash_ = 0;
    int aliveHash_ = 0;
    int xSpeedHash_ = 0;
    int ySpeedHash_ = 0;
    int randomHash_ = 0;
};

template <class T>
T* Character::findAbility() const {
    for (const auto& a : abilities_) {
        if (auto* t = dynamic_cast<T*>(a.tryGet()))
            return t;
    }
    return nullptr;
}

}  // namespace kit
