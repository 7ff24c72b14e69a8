/*
 * Makes AssetsManager known to the engine's type registry under that same name.
 */
#include "game/data/data_types.hpp"

#include "engine/types/type_registry.hpp"
#include "game/data/assets_manager.hpp"

namespace game {

void registerDataTypes(engine::TypeRegistry& registry) {
    registry.add<AssetsManager>("AssetsManager");
}

}  // namespace game
