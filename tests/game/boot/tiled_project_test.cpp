/*
 * Keeps the project file for the Tiled editor in step with the types and prefabs the game
 * registers. One test compares the shipped file with text generated from the current class list.
 * The other turns the same list into a map and runs it through the map reader and the scene
 * builder. Both take the list from the fixture's registry, so a newly registered class reaches
 * them without an edit here.
 */
#include "game/boot/tiled_project.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/assets/resources.hpp"
#include "engine/core/application.hpp"
#include "engine/core/scene.hpp"
#include "engine/tilemap/map_prefabs.hpp"
#include "engine/tilemap/map_scene_builder.hpp"
#include "engine/tilemap/tile_map_reader.hpp"
#include "engine/types/type_registry.hpp"
#include "engine/util/log.hpp"
#include "game/boot/game_types.hpp"
#include "game/boot/level_prefabs.hpp"
#include "game/boot/map_classes.hpp"
#include "tests/engine/process_state_guard.hpp"
#include "tests/game/game_process_state.hpp"

namespace game {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

class TiledProjectTest : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so the application and the prefabs already
    // exist when the types are registered.
    TiledProjectTest() {
        engine::Log::setStderr(false);
        GameTypes::registerAll(types);
        engine::Resources::setRoot(INK_SOURCE_CONTENT_DIR);
    }

    // Declared first and so destroyed last, after the application, the scope and the registry.
    engine::test::ProcessStateGuard processState_{&test::resetProcessState};
    engine::TypeRegistry types;
    engine::TypeRegistry::Scope scope{types};
    engine::Application app;
    std::shared_ptr<const engine::MapPrefabs> prefabs = LevelPrefabs::make();
};

TEST_F(TiledProjectTest, TheShippedProjectIsCurrent) {
    const fs::path file = fs::path(INK_SOURCE_CONTENT_DIR) / "levels" / "inkstride.tiled-project";
    // Binary mode keeps line endings as they are on disk, so the comparison below is byte for
    // byte.
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << file << " is missing; write it with\n  " << TiledProject::kCommand;
    std::stringstream shipped;
    shipped << in.rdbuf();
    const std::string current = TiledProject::text(MapClasses::list(types, *prefabs));
    EXPECT_TRUE(shipped.str() == current)
        << file << " does not list the map classes the game registers now; write it again with\n  "
        << TiledProject::kCommand;
}

// Every property the project offers, as Tiled writes it into a map once an author changes it,
// is one the level builder takes: each class on one object of a map, every member set.
TEST_F(TiledProjectTest, EveryOfferedPropertyBuildsOnItsClass) {
    const Json project = TiledProject::make(MapClasses::list(types, *prefabs));
    Json objects = Json::array();
    int id = 0;
    for (const Json& type : project["propertyTypes"]) {
        // Only a class can be given to an object; other kinds of entry are reached through a
        // member's propertyType.
        if (type["type"] != "class")
            continue;
        Json properties = Json::array();
        for (const Json& m : type["members"]) {
            Json p = {{"name", m["name"]}, {"type", m["type"]}, {"value", m["value"]}};
            // The key is propertyType in the project but propertytype in a map, and members
            // without one leave it out.
            if (m.contains("propertyType"))
                p["propertytype"] = m["propertyType"];
            properties.push_back(p);
        }
        // Braced lists are evaluated left to right, so x sees the raised id: the first object gets
        // id 1 at x 32, the second id 2 at x 64.
        objects.push_back({{"id", ++id},
                           {"type", type["name"]},
                           {"point", true},
                           {"x", 32 * id},
                           {"y", 32},
                           {"properties", properties}});
    }
    // Here id equals the number of classes placed; a nearly empty list would otherwise pass with
    // little tested.
    ASSERT_GT(id, 10);
    const Json map = {
        {"type", "map"},
        {"orientation", "orthogonal"},
        {"width", 4},
        {"height", 4},
        {"tilewidth", 32},
        {"tileheight", 32},
        {"tilesets", Json::array()},
        {"layers",
         Json::array(
             {{{"type", "objectgroup"}, {"id", 1}, {"name", "Things"}, {"objects", objects}}})}};
    // Read as a map of the levels folder, where the project's file values point from.
    const fs::path file = fs::path(INK_SOURCE_CONTENT_DIR) / "levels" / "project_check.tmj";
    const engine::TileMapReport read =
        engine::TileMapReader(INK_SOURCE_CONTENT_DIR).readAllText(map.dump(), file);
    // Lists every read error before the assertion on the map can end the test.
    for (const auto& e : read.errors)
        ADD_FAILURE() << e.what();
    ASSERT_TRUE(read.map);
    engine::MapBuildOptions options;
    options.contentRoot = INK_SOURCE_CONTENT_DIR;
    engine::Scene scene("project check", -1);
    const engine::MapBuildResult built =
        engine::MapSceneBuilder(types, *prefabs, options).build(*read.map, scene);
    for (const auto& e : built.errors) {
        // What a property says is the project's to get right; shapes and scenes are not.
        if (!e.place().property.empty())
            ADD_FAILURE() << e.what();
    }
    scene.unload();
}

}  // namespace
}  // namespace game
