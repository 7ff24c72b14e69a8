#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/level/stickman_level_manager.hpp"

namespace engine {
class Sprite;
}

namespace game {

// The level backgrounds, shared by the whole run, each picture painted the first time it is
// drawn or read (a level shows one set; the defaults of a type cost nothing): day sky over green
// hills, a dusk with a low sun, and a starry night. Each set is a sky ("bg_day"), a gradient
// overlay ("bg_day_fade") and a strip of hills and clouds ("bg_day_detail") that tiles seamlessly
// from left to right.
class BackgroundArt {
public:
    static constexpr int kSkyWidth = 512;
    static constexpr int kSkyHeight = 256;
    static constexpr int kDetailWidth = 1024;
    static constexpr int kDetailHeight = 256;
    static constexpr int kFadeWidth = 8;
    static constexpr int kFadeHeight = 128;

    // "day", "dusk", "night".
    static const std::vector<std::string>& SetNames();
    // A painted sprite by name ("bg_dusk_detail"); null for any other name.
    static std::shared_ptr<engine::Sprite> Get(std::string_view name);
    // The three sets in order.
    static std::vector<StickmanLevelManager::BG> DefaultSets();
};

}  // namespace game
