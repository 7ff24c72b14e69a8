/*
 * Rebuilds the scene build list from the level maps found on disk. registerAll clears the list,
 * then adds the splash, one scene per map that levelCount finds, and the main screen; the order of
 * these calls fixes the position of each scene.
 */
#include "game/boot/game_scenes.hpp"

#include <fmt/format.h>

#include "engine/core/scene_manager.hpp"
#include "engine/types/type_registry.hpp"
#include "game/boot/level_map_loader.hpp"
#include "game/boot/level_prefabs.hpp"
#include "game/boot/persistent_objects.hpp"
#include "game/boot/splash_scene.hpp"
#include "game/menus/main_screen.hpp"

namespace game {

std::filesystem::path GameScenes::levelMapPath(const std::filesystem::path& contentDir, int level) {
    // Pads to at least two digits: level 3 gives level_03.tmj, level 100 gives level_100.tmj.
    return contentDir / "levels" / fmt::format("level_{:02}.tmj", level);
}

int GameScenes::levelCount(const std::filesystem::path& contentDir) {
    int n = 0;
    std::error_code ec;
    // Stops at the first missing number: with maps 1, 2 and 4 the count is 2 and map 4 is not
    // listed. With the error code passed in, a failed lookup ends the count instead of throwing.
    while (std::filesystem::is_regular_file(levelMapPath(contentDir, n + 1), ec))
        ++n;
    return n;
}

void GameScenes::registerAll(engine::SceneManager& scenes,
                             const std::filesystem::path& contentDir) {
    registerAll(scenes, contentDir, LevelPrefabs::make());
}

void GameScenes::registerAll(engine::SceneManager& scenes, const std::filesystem::path& contentDir,
                             std::shared_ptr<const engine::MapPrefabs> prefabs) {
    scenes.clearBuildList();
    scenes.addScene("Splash", SplashScene::build);
    const LevelMapLoader levels(contentDir, engine::TypeRegistry::current(), std::move(prefabs));
    const int count = levelCount(contentDir);
    // Splash holds position 0, so Level i lands at position i.
    for (int i = 1; i <= count; ++i)
        scenes.addScene(fmt::format("Level {}", i), levels.sceneBuilder(i));
    scenes.addScene("Main", [](engine::Scene& scene) {
        PersistentObjects::addTo(scene);
        MainScreen::build(scene);
    });
}

}  // namespace game
