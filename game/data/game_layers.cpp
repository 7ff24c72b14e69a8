#include "game/data/game_layers.hpp"

#include "engine/core/layers.hpp"

namespace game {

void GameLayers::defineAll() {
    engine::Layers::define(kPlayer, "Player");
    engine::Layers::define(kPlatforms, "Platforms");
    engine::Layers::define(kMovingPlatforms, "MovingPlatforms");
    engine::Layers::define(kNoCollision, "NoCollision");
}

}  // namespace game
