#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/scene_manager.hpp"
#include "engine/tilemap/map_scene_builder.hpp"
#include "engine/tilemap/tile_map_error.hpp"
#include "engine/tilemap/world_rect.hpp"

namespace engine {
class MapPrefabs;
class Scene;
class TileMap;
class TypeRegistry;
}  // namespace engine

namespace game {

// Builds "Level N" from content/levels/level_NN.tmj. A level needs exactly one "Player" and one
// "Start", and at least one "Finish"; a map with any error is refused as a whole, so a level
// never starts half built.
class LevelMapLoader {
public:
    // A level is there to be won; a room (a debug gallery built like a level) needs no finish.
    enum class Kind { Level, Room };

    // The registry is read when a level is built, so types registered later still count.
    LevelMapLoader(std::filesystem::path contentDir, const engine::TypeRegistry& types,
                   std::shared_ptr<const engine::MapPrefabs> prefabs, Kind kind = Kind::Level);

    // The rules every level map follows (a room's: the same without the finish).
    static engine::MapBuildOptions levelOptions(const std::filesystem::path& contentDir,
                                                Kind kind = Kind::Level);

    struct Problems {
        std::vector<engine::TileMapError> errors;  // the reader's first
        std::vector<engine::TileMapError> warnings;
        engine::WorldRect bounds;  // the whole map, world units
        // The classes the map's objects name, each once.
        std::set<std::string> classes;
        bool ok() const { return errors.empty(); }
    };

    // Reads the map and builds it into scene, collecting every problem. The game and the
    // content check both build through here, pictures included, so they refuse the same maps.
    Problems build(const std::filesystem::path& map, engine::Scene& scene) const;

    // For the build list: builds level N with everything a level needs around its map (see
    // LevelScene), or throws engine::SceneBuildError listing every
    // problem of its map, which sends the game back to the scene before.
    engine::SceneManager::Builder sceneBuilder(int level) const;
    // The same for any map built as a level (the debug galleries).
    engine::SceneManager::Builder sceneBuilder(std::filesystem::path map) const;

private:
    // What the map builder cannot know: objects whose fields together cannot work.
    static void checkObjects(const engine::TileMap& map, const engine::MapBuildResult& built,
                             std::vector<engine::TileMapError>& errors);
    // Objects that will play but do nothing (a switch without its platform, say).
    static void warnObjects(const engine::TileMap& map, const engine::MapBuildResult& built,
                            std::vector<engine::TileMapError>& warnings);

    std::filesystem::path contentDir_;
    const engine::TypeRegistry& types_;
    std::shared_ptr<const engine::MapPrefabs> prefabs_;
    Kind kind_ = Kind::Level;
};

}  // namespace game
