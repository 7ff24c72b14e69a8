/*
 * Registers the platform gallery in the scene list as a room, built by the same loader as levels
 * but with no finish required of its map.
 */
#include "game/boot/platform_gallery_scene.hpp"

#include <string>

#include "engine/core/scene_manager.hpp"
#include "engine/types/type_registry.hpp"
#include "game/boot/level_map_loader.hpp"
#include "game/boot/level_prefabs.hpp"

namespace game {

std::filesystem::path PlatformGalleryScene::mapPath(const std::filesystem::path& contentDir) {
    return contentDir / "levels" / "debug" / "platform_gallery.tmj";
}

void PlatformGalleryScene::addTo(engine::SceneManager& scenes,
                                 const std::filesystem::path& contentDir) {
    // A room to walk through, with nothing to win.
    const LevelMapLoader loader(contentDir, engine::TypeRegistry::current(), LevelPrefabs::make(),
                                LevelMapLoader::Kind::Room);
    // The loader is a local and gone once addTo returns, so the stored builder must not refer to
    // it.
    scenes.addScene(std::string(kName), loader.sceneBuilder(mapPath(contentDir)));
}

}  // namespace game
