#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace kit {

class Character;
class CharacterSwap;

// Moves the player from one character to the next by swap order (wrapping round), and tells
// the rest of the game with a CharacterSwap engine event. The swap button of the player's input
// manager swaps. Level code switches swapping off around scripted moments.
class CharacterSwapManager : public engine::Component {
public:
    static void describe(engine::TypeBuilder<CharacterSwapManager>& t);

    const std::string& playerId() const { return playerId_; }
    void setPlayerId(std::string id) { playerId_ = std::move(id); }
    bool swapEnabled() const { return swapEnabled_; }
    void setSwapEnabled(bool on) { swapEnabled_ = on; }

    // Every active swap ability of this player id, by order; equal orders keep hierarchy order.
    std::vector<CharacterSwap*> orderedSwaps() const;
    // The swap that follows the current character (the first when none is current); null when
    // there is none.
    CharacterSwap* nextSwap() const;
    // Resets every character, then swaps to the next one. Does nothing while swapping is off.
    void swap();
    Character* currentCharacter() const { return current_.tryGet(); }

    // The swap button of this player's input manager swaps.
    void onUpdate() override;

private:
    std::string playerId_ = "Player1";
    bool swapEnabled_ = true;
    engine::Ref<Character> current_;
};

}  // namespace kit
