/*
 * Registers a gallery scene whose real work waits until the scene is built. addTo prepares the
 * prefabs and stores a builder; that builder reads the map, logs its warnings, and then either
 * throws with the errors or adds what a level has around its map.
 */
#include "game/boot/figure_gallery_scene.hpp"

#include <memory>
#include <string>

#include "engine/core/scene_build_error.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/tilemap/map_prefabs.hpp"
#include "engine/types/type_registry.hpp"
#include "engine/util/log.hpp"
#include "game/boot/gallery_magnet_switch.hpp"
#include "game/boot/level_map_loader.hpp"
#include "game/boot/level_prefabs.hpp"
#include "game/boot/level_scene.hpp"

namespace game {

std::filesystem::path FigureGalleryScene::MapPath(const std::filesystem::path& contentDir) {
    return contentDir / "debug" / "figure_gallery.tmj";
}

void FigureGalleryScene::addTo(engine::SceneManager& scenes,
                               const std::filesystem::path& contentDir) {
    auto prefabs = std::make_shared<engine::MapPrefabs>();
    LevelPrefabs::registerAll(*prefabs);
    prefabs->add(GalleryMagnetSwitch::kClass, &GalleryMagnetSwitch::Build);
    // Captured by value because the builder runs after addTo has returned; the shared pointer
    // keeps the prefabs alive until then.
    scenes.addScene(kName, [contentDir, prefabs](engine::Scene& scene) {
        // A room to look around in, with nothing to win.
        const LevelMapLoader loader(contentDir, engine::TypeRegistry::current(), prefabs,
                                    LevelMapLoader::Kind::Room);
        const std::filesystem::path map = MapPath(contentDir);
        const LevelMapLoader::Problems problems = loader.build(map, scene);
        for (const engine::TileMapError& w : problems.warnings)
            engine::Log::warning(w.what());
        // The errors go into one exception, a line each under the map's path, so a single run
        // shows them together.
        if (!problems.ok()) {
            std::string text = map.string() + ":";
            for (const auto& e : problems.errors)
                text += "\n  " + std::string(e.what());
            throw engine::SceneBuildError(text);
        }
        // Reached only when the map had no errors.
        LevelScene::addAround(scene, problems.bounds);
    });
}

}  // namespace game
