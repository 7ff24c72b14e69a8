#pragma once

#include <functional>
#include <string>

#include "engine/core/ref.hpp"
#include "kit/characters/character_ability.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace kit {

class AIBrain;
class CharacterHorizontalMovement;

// Lets the swap manager hand the player's input to this character. Order decides the
// sequence of swaps (and content compares it: 0 is the figure the level starts with).
class CharacterSwap : public CharacterAbility {
public:
    static void describe(engine::TypeBuilder<CharacterSwap>& t);

    int order() const { return order_; }
    void setOrder(int o) { order_ = o; }
    const std::string& playerId() const { return playerId_; }
    void setPlayerId(std::string id) { playerId_ = std::move(id); }
    // The character's own player id from before its first swap, given back on reset.
    const std::string& savedPlayerId() const { return savedPlayerId_; }
    AIBrain* aiBrain() const;
    CharacterHorizontalMovement* horizontalMovement() const;

    // Played when the character is swapped in and out; the feedback player plugs in here.
    std::function<void()> swapStartFeedback;
    std::function<void()> swapStopFeedback;

    // Takes the player's input: player type and id, bound to the input manager, brain off.
    virtual void swapToThisCharacter();
    // Gives it back: AI type, its own player id, unbound, brain on, standing still.
    virtual void resetCharacterSwap();
    // This character is the one the player steers now.
    bool isCurrentCharacter() const;

    void resetAbility() override;

protected:
    void initialization() override;

private:
    int order_ = 0;
    std::string playerId_ = "Player1";
    engine::Ref<AIBrain> brain_;
    engine::Ref<CharacterHorizontalMovement> movement_;
    std::string savedPlayerId_;
};

}  // namespace kit
