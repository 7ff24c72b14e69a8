#pragma once

#include <memory>
#include <string_view>

namespace engine {
class Sprite;
}

namespace game {

// The hub's own pictures, painted once at first use in the levels' ink-and-paper style:
//   map_won, map_next, map_locked (sliced level tiles of the map), hand (the tutorial's pointing
//   hand), spark (a firework's burst), badge (the new-best ribbon), arrow_left, arrow_right.
class HubArt {
public:
    // Null for any other name.
    static std::shared_ptr<engine::Sprite> Get(std::string_view name);
};

}  // namespace game
