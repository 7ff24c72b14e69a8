/*
 * Binds character components to the names by which content creates them, in one function that
 * fills the registry it is given. Each entry pairs a class with a string spelled exactly like it,
 * and the entries built on a kit class name that class as well.
 */
#include "game/characters/character_types.hpp"

#include "engine/types/type_registry.hpp"
#include "game/characters/player_controller.hpp"
#include "game/characters/stickman.hpp"
#include "game/characters/stickman_audio_source.hpp"
#include "game/characters/stickman_auto_destroy.hpp"
#include "game/characters/stickman_follow_brain.hpp"
#include "game/characters/stickman_hidden_room.hpp"
#include "game/characters/stickman_magnetic_enabler.hpp"
#include "game/characters/stickman_movement.hpp"
#include "game/characters/stickman_pushable.hpp"
#include "game/characters/stickman_skin.hpp"
#include "game/characters/stickman_swap.hpp"
#include "kit/characters/ai_brain.hpp"
#include "kit/characters/character.hpp"
#include "kit/characters/character_horizontal_movement.hpp"
#include "kit/characters/character_swap.hpp"
#include "kit/platforms/pushable.hpp"

namespace game {

// The strings are what content refers to, so a class can be renamed freely as long as its string
// stays. A second template argument gives the kit type the component is registered with, as
// kit::Pushable for StickmanPushable.
void registerCharacterTypes(engine::TypeRegistry& registry) {
    registry.add<PlayerController>("PlayerController");
    registry.add<Stickman, kit::Character>("Stickman");
    registry.add<StickmanMovement, kit::CharacterHorizontalMovement>("StickmanMovement");
    registry.add<StickmanSwap, kit::CharacterSwap>("StickmanSwap");
    registry.add<StickmanSkin>("StickmanSkin");
    registry.add<StickmanAudioSource>("StickmanAudioSource");
    registry.add<StickmanAutoDestroy>("StickmanAutoDestroy");
    registry.add<StickmanPushable, kit::Pushable>("StickmanPushable");
    registry.add<StickmanMagneticEnabler>("StickmanMagneticEnabler");
    registry.add<StickmanHiddenRoom>("StickmanHiddenRoom");
    registry.add<StickmanFollowBrain, kit::AIBrain>("StickmanFollowBrain");
}

}  // namespace game
