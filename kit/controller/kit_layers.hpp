#pragma once

#include <array>

#include "engine/core/layer_names.hpp"

namespace kit {

// The layer names the kit looks for. The kit defines no layers: the game's table gives these
// names their numbers, and masks are resolved from the names when used.
struct KitLayers {
    static constexpr const char* kPlayer = "Player";
    static constexpr const char* kPlatforms = "Platforms";
    static constexpr const char* kMovingPlatforms = "MovingPlatforms";
    static constexpr const char* kOneWayPlatforms = "OneWayPlatforms";
    static constexpr std::array<const char*, 4> kAll = {kPlayer, kPlatforms, kMovingPlatforms,
                                                        kOneWayPlatforms};

    static engine::LayerNames player() { return {kPlayer}; }
    // What a mover stands on and bumps into.
    static engine::LayerNames obstacles() {
        return {kPlatforms, kMovingPlatforms, kOneWayPlatforms};
    }
    static engine::LayerNames oneWayPlatforms() { return {kOneWayPlatforms}; }
};

}  // namespace kit
