#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// StickmanLevelManager, StickmanCameraController, StickmanGameManager and BackgroundFollower,
// by those names.
void registerLevelTypes(engine::TypeRegistry& registry);

}  // namespace game
