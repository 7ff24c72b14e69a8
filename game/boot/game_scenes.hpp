#pragma once

#include <filesystem>
#include <memory>

namespace engine {
class MapPrefabs;
class SceneManager;
}  // namespace engine

namespace game {

// The build list: "Splash", "Level 1" ... "Level N", "Main", so that position k is Level k and
// the number of levels is the count minus 2. N is the number of level maps shipped.
class GameScenes {
public:
    // Level maps are content/levels/level_01.tmj, level_02.tmj, ... without gaps.
    static int levelCount(const std::filesystem::path& contentDir);
    static std::filesystem::path levelMapPath(const std::filesystem::path& contentDir, int level);
    // Level scenes build from their maps with the game's prefabs, or with the given ones.
    static void registerAll(engine::SceneManager& scenes, const std::filesystem::path& contentDir);
    static void registerAll(engine::SceneManager& scenes, const std::filesystem::path& contentDir,
                            std::shared_ptr<const engine::MapPrefabs> prefabs);
};

}  // namespace game
