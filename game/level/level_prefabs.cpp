#include "game/level/level_prefabs.hpp"

#include "engine/tilemap/map_prefabs.hpp"

namespace game {

void LevelPrefabs::registerAll([[maybe_unused]] engine::MapPrefabs& prefabs) {
    // The player figure ("Player") and the level markers ("Start", checkpoints, the finish)
    // register their builders here as they are written:
    //   prefabs.add("Start", [](engine::GameObject& o) { ... });
}

std::shared_ptr<const engine::MapPrefabs> LevelPrefabs::make() {
    auto prefabs = std::make_shared<engine::MapPrefabs>();
    registerAll(*prefabs);
    return prefabs;
}

}  // namespace game
