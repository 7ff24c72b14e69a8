/*
 * Registers PlayerController in the given type registry under a string equal to its class name.
 */
#include "game/characters/character_types.hpp"

#include "engine/types/type_registry.hpp"
#include "game/characters/player_controller.hpp"

namespace game {

void registerCharacterTypes(engine::TypeRegistry& registry) {
    registry.add<PlayerController>("PlayerController");
}

}  // namespace game
