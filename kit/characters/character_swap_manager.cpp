/*
 * Hands one player's input from character to character in a fixed cycle. A press of the swap
 * button, or a direct call, picks the follower from a freshly gathered list, releases every listed
 * character and then binds the chosen one. The character remembered from the last swap anchors the
 * next search.
 */
#include "kit/characters/character_swap_manager.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/types/type_builder.hpp"
#include "kit/characters/character.hpp"
#include "kit/characters/character_swap.hpp"
#include "kit/events/engine_event.hpp"
#include "kit/input/input_manager.hpp"

namespace kit {

void CharacterSwapManager::describe(engine::TypeBuilder<CharacterSwapManager>& t) {
    t.field("playerId", &CharacterSwapManager::playerId_, "whose characters it swaps")
        .field("swapEnabled", &CharacterSwapManager::swapEnabled_, "swapping allowed")
        .method("Swap", &CharacterSwapManager::swap)
        .method("SetSwapEnabled", &CharacterSwapManager::setSwapEnabled);
}

std::vector<CharacterSwap*> CharacterSwapManager::orderedSwaps() const {
    std::vector<CharacterSwap*> swaps;
    for (CharacterSwap* s : engine::GameObject::findObjectsOfType<CharacterSwap>()) {
        if (s->enabled() && s->playerId() == playerId_)
            swaps.push_back(s);
    }
    std::stable_sort(
        swaps.begin(), swaps.end(),
        [](const CharacterSwap* a, const CharacterSwap* b) { return a->order() < b->order(); });
    return swaps;
}

CharacterSwap* CharacterSwapManager::nextSwap() const {
    const auto swaps = orderedSwaps();
    if (swaps.empty())
        return nullptr;
    // Before the first swap current_ is empty, so the abilities themselves say who is steered.
    // With orders 0, 1, 2, a current 2 wraps to 0; a current character that has left the list also
    // leads to the first.
    auto current = std::find_if(swaps.begin(), swaps.end(), [&](CharacterSwap* s) {
        return current_ ? s->character() == current_.tryGet() : s->isCurrentCharacter();
    });
    if (current == swaps.end())
        return swaps.front();
    ++current;
    return current == swaps.end() ? swaps.front() : *current;
}

void CharacterSwapManager::onUpdate() {
    const InputManager* input = InputManager::forPlayer(playerId_);
    if (input && input->swapButton().isDown())
        swap();
}

void CharacterSwapManager::swap() {
    if (!swapEnabled_)
        return;
    // Picked before the resets below, because the fallback in nextSwap() asks for the steered
    // character, which they release.
    CharacterSwap* next = nextSwap();
    if (!next)
        return;
    for (CharacterSwap* s : orderedSwaps())
        s->resetCharacterSwap();
    next->swapToThisCharacter();
    current_ = next->character();
    EngineEvent::trigger(EngineEventType::CharacterSwap, current_.tryGet());
}

}  // namespace kit
