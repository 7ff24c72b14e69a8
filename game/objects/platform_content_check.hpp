#pragma once

#include <vector>

#include "engine/tilemap/tile_map_error.hpp"

namespace engine {
class GameObject;
struct MapObject;
}  // namespace engine

namespace game {

// What a map may get wrong about its platforms, found on the objects as built: values that
// cannot work are errors, values that quietly do nothing are warnings, each naming the file,
// the object and the property.
class PlatformContentCheck {
public:
    static void Check(const engine::MapObject& object, const engine::GameObject& built,
                      std::vector<engine::TileMapError>& errors,
                      std::vector<engine::TileMapError>& warnings);
};

}  // namespace game
