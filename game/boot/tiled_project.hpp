#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/boot/map_classes.hpp"

namespace game {

// The Tiled project authors open to draw levels (content/levels/inkstride.tiled-project): the
// level folder, and a custom class type for every map class with its properties, their Tiled
// types and defaults, so Tiled offers them in its editor. Written from the game's registers;
// a test keeps the checked-in file current.
class TiledProject {
public:
    // The command that writes the shipped file, for messages that ask for it.
    static constexpr const char* kCommand =
        "build/debug/inkstride --write-tiled-project content/levels/inkstride.tiled-project";

    static nlohmann::json make(const std::vector<MapClasses::Class>& classes);
    // The file's text: stable key order and indentation, so regenerating changes nothing when
    // nothing changed.
    static std::string text(const std::vector<MapClasses::Class>& classes);
};

}  // namespace game
