/*
 * Fills the engine's layer table with the game's numbers and names, and switches layer pairs on or
 * off in the physics matrix.
 */
#include "game/data/game_layers.hpp"

#include "engine/core/layers.hpp"
#include "engine/physics/physics2d.hpp"
#include "kit/controller/kit_layers.hpp"

namespace game {

void GameLayers::defineAll() {
    engine::Layers::define(kPlayer, kit::KitLayers::kPlayer);
    engine::Layers::define(kPlatforms, kit::KitLayers::kPlatforms);
    engine::Layers::define(kMovingPlatforms, kit::KitLayers::kMovingPlatforms);
    engine::Layers::define(kNoCollision, kNoCollisionName);
    engine::Layers::define(kOneWayPlatforms, kit::KitLayers::kOneWayPlatforms);
    engine::Layers::define(kMagnet, kMagnetName);
    engine::Layers::define(kPickups, kPickupsName);
    engine::Layers::define(kEnemies, kEnemiesName);
    engine::Layers::define(kBeams, kBeamsName);
    engine::Layers::setNoCollisionLayer(kNoCollision);
}

void GameLayers::applyMagnetRule() {
    // The walk takes in kMagnet itself, so magnets ignore each other too; 14 is the one layer left
    // on.
    for (int other = 0; other < engine::Layers::kCount; ++other)
        engine::Physics2D::setLayerCollision(kMagnet, other, other == kPickups);
}

void GameLayers::applyEnemyRule() {
    // Pairs with the platform layers stay as they were, which keeps the ground solid under
    // creatures.
    for (int other : {kPlayer, kMagnet, kPickups, kEnemies})
        engine::Physics2D::setLayerCollision(kEnemies, other, false);
}

}  // namespace game
