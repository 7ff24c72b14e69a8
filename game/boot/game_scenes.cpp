#include "game/boot/game_scenes.hpp"

#include <fmt/format.h>

#include "engine/core/scene_manager.hpp"
#include "game/boot/splash_scene.hpp"

namespace game {

std::filesystem::path GameScenes::levelMapPath(const std::filesystem::path& contentDir, int level) {
    return contentDir / "levels" / fmt::format("level_{:02}.tmj", level);
}

int GameScenes::levelCount(const std::filesystem::path& contentDir) {
    int n = 0;
    std::error_code ec;
    while (std::filesystem::is_regular_file(levelMapPath(contentDir, n + 1), ec))
        ++n;
    return n;
}

void GameScenes::registerAll(engine::SceneManager& scenes,
                             const std::filesystem::path& contentDir) {
    scenes.clearBuildList();
    // The scenes fill in as their screens are built; until then they load empty.
    scenes.addScene("Splash", SplashScene::build);
    int levels = levelCount(contentDir);
    for (int i = 1; i <= levels; ++i)
        scenes.addScene(fmt::format("Level {}", i), {});
    scenes.addScene("Main", {});
}

}  // namespace game
