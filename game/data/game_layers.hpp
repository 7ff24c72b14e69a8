#pragma once

namespace game {

// The object layers the game's content and physics rules use.
class GameLayers {
public:
    static constexpr int kPlayer = 8;
    static constexpr int kPlatforms = 9;
    static constexpr int kMovingPlatforms = 10;
    static constexpr int kNoCollision = 11;

    static void defineAll();
};

}  // namespace game
