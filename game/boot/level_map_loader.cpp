/*
 * Reads a level map, builds its objects into a scene and gathers what is wrong with it. build does
 * the work and returns the problems it collects as a value, so a caller can inspect them;
 * sceneBuilder wraps it for the scene manager, logging the warnings and turning errors into an
 * exception. Problems from reading, from building and from the checks on finished objects end up
 * in the same two lists.
 */
#include "game/boot/level_map_loader.hpp"

#include <fmt/format.h>

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/scene_build_error.hpp"
#include "engine/tilemap/map_prefabs.hpp"
#include "engine/tilemap/tile_map_reader.hpp"
#include "engine/util/log.hpp"
#include "game/boot/game_scenes.hpp"
#include "game/boot/level_scene.hpp"
#include "game/objects/arrow_trap.hpp"
#include "game/objects/enemy_follow_waypoint.hpp"
#include "game/objects/platform_content_check.hpp"
#include "game/objects/switch_content_check.hpp"

namespace game {

LevelMapLoader::LevelMapLoader(std::filesystem::path contentDir, const engine::TypeRegistry& types,
                               std::shared_ptr<const engine::MapPrefabs> prefabs, Kind kind)
    : contentDir_(std::move(contentDir)),
      types_(types),
      prefabs_(std::move(prefabs)),
      kind_(kind) {}

engine::MapBuildOptions LevelMapLoader::levelOptions(const std::filesystem::path& contentDir,
                                                     Kind kind) {
    engine::MapBuildOptions options;
    options.solidLayer = "Platforms";
    // Both kinds need these two; a Room only drops the need for a Finish.
    options.requiredOnce = {"Player", "Start"};
    // Without a flag the level can never be won.
    if (kind == Kind::Level)
        options.requiredSome = {"Finish"};
    options.contentRoot = contentDir;
    return options;
}

LevelMapLoader::Problems LevelMapLoader::build(const std::filesystem::path& map,
                                               engine::Scene& scene) const {
    engine::TileMapReport report = engine::TileMapReader(contentDir_).readAll(map);
    // Later steps append to this list, so reading errors stay ahead of building errors.
    Problems problems{std::move(report.errors), {}, {}, {}};
    // Without a map, or after a stopped read, nothing is built and the result holds just the
    // reader's errors. A map with errors that was not stopped goes on, so its building errors show
    // up in the same result.
    if (!report.map || report.stopped)
        return problems;
    // Classes are taken from the map before the build, so an object that then fails to build still
    // counts as using its class. Objects without a class are left out.
    for (const engine::MapObject* object : report.map->allObjects()) {
        if (std::string cls = report.map->classOf(*object); !cls.empty())
            problems.classes.insert(std::move(cls));
    }
    engine::MapBuildOptions options = levelOptions(contentDir_, kind_);
    engine::MapBuildResult built =
        engine::MapSceneBuilder(types_, *prefabs_, options).build(*report.map, scene);
    problems.errors.insert(problems.errors.end(), built.errors.begin(), built.errors.end());
    checkObjects(*report.map, built, problems.errors);
    // This replaces the whole list, so it must come before the checks below, which append to it.
    problems.warnings = std::move(built.warnings);
    for (const auto& [id, ref] : built.objects) {
        const engine::MapObject* object = report.map->findObject(id);
        if (const engine::GameObject* made = ref.tryGet(); made && object)
            PlatformContentCheck::Check(*object, *made, problems.errors, problems.warnings);
    }
    warnObjects(*report.map, built, problems.warnings);
    problems.bounds = built.bounds;
    return problems;
}

void LevelMapLoader::checkObjects(const engine::TileMap& map, const engine::MapBuildResult& built,
                                  std::vector<engine::TileMapError>& errors) {
    // Walks the built objects because the checks need their components, and finds the map object
    // with the same id because its error() makes the entry. An id that lacks either side is
    // skipped.
    for (const auto& [id, ref] : built.objects) {
        const engine::GameObject* made = ref.tryGet();
        const engine::MapObject* object = map.findObject(id);
        if (!made || !object)
            continue;
        // An empty text means no problem. An object that has both components can add two errors.
        if (const auto* arrows = made->getComponent<ArrowTrap>())
            if (std::string problem = arrows->ContentProblem(); !problem.empty())
                errors.push_back(object->error(std::move(problem)));
        if (const auto* patrol = made->getComponent<EnemyFollowWaypoint>())
            if (std::string problem = patrol->ContentProblem(); !problem.empty())
                errors.push_back(object->error(std::move(problem)));
    }
}

void LevelMapLoader::warnObjects(const engine::TileMap& map, const engine::MapBuildResult& built,
                                 std::vector<engine::TileMapError>& warnings) {
    for (const auto& [id, ref] : built.objects) {
        const engine::GameObject* made = ref.tryGet();
        const engine::MapObject* object = map.findObject(id);
        if (!made || !object)
            continue;
        // error() only shapes the text into a map error here; the entry goes into the warnings, so
        // it does not stop the level from loading.
        for (std::string& w : SwitchContentCheck::Warnings(*made))
            warnings.push_back(object->error(std::move(w)));
    }
}

engine::SceneManager::Builder LevelMapLoader::sceneBuilder(int level) const {
    return sceneBuilder(GameScenes::levelMapPath(contentDir_, level));
}

engine::SceneManager::Builder LevelMapLoader::sceneBuilder(std::filesystem::path map) const {
    // The lambda holds its own copies of the loader and the path, so it can outlive the loader it
    // came from. GameScenes::registerAll depends on this, as its loader is a local variable.
    return [loader = *this, map = std::move(map)](engine::Scene& scene) {
        const Problems problems = loader.build(map, scene);
        for (const engine::TileMapError& w : problems.warnings)
            engine::Log::warning(w.what());
        const auto& errors = problems.errors;
        if (errors.empty()) {
            LevelScene::addAround(scene, problems.bounds);
            return;
        }
        // Two errors give the map's path, "has 2 errors:" and then one indented line for each.
        std::string text = fmt::format("{} has {} {}:", map.string(), errors.size(),
                                       errors.size() == 1 ? "error" : "errors");
        for (const auto& e : errors)
            text += "\n  " + std::string(e.what());
        throw engine::SceneBuildError(text);
    };
}

}  // namespace game
