#pragma once

namespace engine {
class SceneManager;
}

namespace game {

// Scenes for developers, reachable with --scene in debug builds: "UI Gallery".
void registerDebugScenes(engine::SceneManager& scenes);

}  // namespace game
