/*
 * Gives a test a private content folder, a type registry and a prefab set, which together are what
 * a level map loader is constructed from. Maps start as a fresh parse of the good level, are
 * changed in memory by the test's callback and are then written under the numbered name that
 * levelPath yields. Tables are written beside them as plain text.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/tilemap/map_prefabs.hpp"
#include "engine/types/type_registry.hpp"
#include "game/boot/game_types.hpp"
#include "game/data/game_layers.hpp"
#include "tests/services/temp_dir.hpp"

namespace game::test {

// A content folder of its own with the small level map of data/levels, the game's types and
// stand-ins for the prefabs a level needs. The game's layers come with the fixture's reset.
class LevelContent {
public:
    LevelContent() {
        GameTypes::registerAll(types);
        auto set = std::make_shared<engine::MapPrefabs>();
        set->add("Player", [](engine::GameObject& o) { o.setTag("Player"); });
        set->add("Start", [](engine::GameObject& o) { o.setTag("Start"); });
        set->add("Finish", [](engine::GameObject& o) { o.setTag("Finish"); });
        // The set is filled before it is stored, because the member only gives const access to it.
        prefabs = set;
        std::filesystem::create_directories(dir.path() / "levels");
        std::filesystem::create_directories(dir.path() / "tables");
    }

    // Parses the file anew on each call, so one test's edits never reach the next copy. A file
    // that cannot be read ends in a parse exception.
    static nlohmann::json goodLevel() {
        std::ifstream in(std::filesystem::path(INK_LEVEL_TEST_DATA) / "levels" / "level_01.tmj");
        return nlohmann::json::parse(in);
    }
    // Searches only the second layer and returns a reference into the caller's map, so writing to
    // the result edits that map. An unknown id throws instead of returning an empty object.
    static nlohmann::json& object(nlohmann::json& map, int id) {
        for (auto& o : map["layers"][1]["objects"]) {
            if (o["id"] == id)
                return o;
        }
        throw std::runtime_error("no object " + std::to_string(id));
    }
    // The good level with one change, written as level N.
    std::filesystem::path writeLevel(int n,
                                     const std::function<void(nlohmann::json&)>& change = {}) {
        nlohmann::json map = goodLevel();
        if (change)
            change(map);
        const auto file = levelPath(n);
        services::test::TempDir::write(file, map.dump(1));
        return file;
    }
    // Pads numbers below ten with a zero: 7 gives level_07.tmj and 12 gives level_12.tmj.
    std::filesystem::path levelPath(int n) const {
        return dir.path() / "levels" /
               ((n < 10 ? "level_0" : "level_") + std::to_string(n) + ".tmj");
    }
    void writeTable(const std::string& name, const std::string& text) {
        services::test::TempDir::write(dir.path() / "tables" / name, text);
    }
    const std::filesystem::path& root() const { return dir.path(); }

    services::test::TempDir dir;
    engine::TypeRegistry types;
    std::shared_ptr<const engine::MapPrefabs> prefabs;
};

}  // namespace game::test
