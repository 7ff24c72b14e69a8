#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kit {

// The layer names the kit looks for. Masks are kept as names in content and resolved when
// used, so they follow whatever numbers the game gave those layers at start-up.
struct KitLayers {
    static constexpr const char* kPlayer = "Player";
    static constexpr const char* kPlatforms = "Platforms";
    static constexpr const char* kMovingPlatforms = "MovingPlatforms";
    static constexpr const char* kOneWayPlatforms = "OneWayPlatforms";

    // Unknown names are left out.
    static std::uint32_t maskOf(const std::vector<std::string>& names);

    static std::vector<std::string> playerNames() { return {kPlayer}; }
    // What a mover stands on and bumps into.
    static std::vector<std::string> obstacleNames() {
        return {kPlatforms, kMovingPlatforms, kOneWayPlatforms};
    }
    static std::uint32_t playerMask() { return maskOf(playerNames()); }
    static std::uint32_t platformsMask() { return maskOf({kPlatforms}); }
    static std::uint32_t movingPlatformsMask() { return maskOf({kMovingPlatforms}); }
    static std::uint32_t oneWayPlatformsMask() { return maskOf({kOneWayPlatforms}); }
    static std::uint32_t obstaclesMask() { return maskOf(obstacleNames()); }
};

}  // namespace kit
