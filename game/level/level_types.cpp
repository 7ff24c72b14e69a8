/*
 * Ties four level components to the text names by which the type registry knows them.
 */
#include "game/level/level_types.hpp"

#include "engine/types/type_registry.hpp"
#include "game/level/background_follower.hpp"
#include "game/level/stickman_camera_controller.hpp"
#include "game/level/stickman_game_manager.hpp"
#include "game/level/stickman_level_manager.hpp"

namespace game {

// Data that names a type depends on these strings, so renaming a class need not change them.
void registerLevelTypes(engine::TypeRegistry& registry) {
    registry.add<StickmanLevelManager>("StickmanLevelManager");
    registry.add<StickmanCameraController>("StickmanCameraController");
    registry.add<StickmanGameManager>("StickmanGameManager");
    registry.add<BackgroundFollower>("BackgroundFollower");
}

}  // namespace game
