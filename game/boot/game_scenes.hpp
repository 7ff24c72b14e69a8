#pragma once

#include <filesystem>

namespace engine {
class SceneManager;
}

namespace game {

// The build list: "Splash", "Level 1" ... "Level N", "Main", so that position k is Level k and
// the number of levels is the count minus 2. N is the number of level maps shipped.
class GameScenes {
public:
    // Level maps are content/levels/level_01.tmj, level_02.tmj, ... without gaps.
    static int levelCount(const std::filesystem::path& contentDir);
    static std::filesystem::path levelMapPath(const std::filesystem::path& contentDir, int level);
    static void registerAll(engine::SceneManager& scenes, const std::filesystem::path& contentDir);
};

}  // namespace game
