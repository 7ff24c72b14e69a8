#pragma once

#include "kit/characters/character_states.hpp"
#include "kit/characters/character_swap.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

// One of a level's figures the player can swap between. The controlled figure carries the
// "Player" tag (exactly one does), draws 0.1 in front of the others and takes the input; the
// others are AI, steered by their brains.
class StickmanSwap : public kit::CharacterSwap {
public:
    static constexpr float kFrontOffset = 0.1f;

    static void describe(engine::TypeBuilder<StickmanSwap>& t);

    void swapToThisCharacter() override;
    void resetCharacterSwap() override;
    void SwapToThisCharacter() { swapToThisCharacter(); }
    void ResetCharacterSwap() { resetCharacterSwap(); }
    kit::CharacterType GetCharacterType() const;

protected:
    // The figure a level starts with is already the controlled one: it draws in front too.
    void initialization() override;
};

}  // namespace game
