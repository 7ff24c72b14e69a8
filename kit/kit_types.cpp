#include "kit/kit_types.hpp"

#include "engine/types/type_registry.hpp"
#include "kit/characters/ai_brain.hpp"
#include "kit/characters/character.hpp"
#include "kit/characters/character_ability.hpp"
#include "kit/characters/character_horizontal_movement.hpp"
#include "kit/characters/character_swap.hpp"
#include "kit/characters/character_swap_manager.hpp"
#include "kit/characters/fed_character_controller.hpp"
#include "kit/characters/health.hpp"
#include "kit/fader/screen_fader.hpp"
#include "kit/input/input_manager.hpp"
#include "kit/sound/sound_manager.hpp"

namespace kit {

void registerKitTypes(engine::TypeRegistry& registry) {
    registry.add<ScreenFader>("ScreenFader");
    registry.add<SoundManager>("SoundManager");
    registry.add<InputManager>("InputManager");
    registry.add<Character>("Character");
    registry.add<Health>("Health");
    registry.add<AIBrain>("AIBrain");
    registry.add<FedCharacterController>("FedCharacterController");
    registry.add<CharacterAbility>("CharacterAbility");
    registry.add<CharacterHorizontalMovement, CharacterAbility>("CharacterHorizontalMovement");
    registry.add<CharacterSwap, CharacterAbility>("CharacterSwap");
    registry.add<CharacterSwapManager>("CharacterSwapManager");
}

}  // namespace kit
