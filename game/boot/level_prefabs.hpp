#pragma once

#include <memory>

namespace engine {
class MapPrefabs;
}

namespace game {

// The object classes of level maps that are built in code: each game object kind that is more
// than one component registers its builder here under the class name maps use for it.
class LevelPrefabs {
public:
    static void registerAll(engine::MapPrefabs& prefabs);
    // A fresh set with everything registered.
    static std::shared_ptr<const engine::MapPrefabs> make();
};

}  // namespace game
