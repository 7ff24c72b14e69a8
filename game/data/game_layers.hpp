#pragma once

namespace game {

// The game's layer table: every layer the game's content, its physics rules and the kit use.
// The kit looks its layers up by name (kit::KitLayers), so they are named after its names.
class GameLayers {
public:
    static constexpr int kPlayer = 8;
    static constexpr int kPlatforms = 9;
    static constexpr int kMovingPlatforms = 10;
    // Collides with nothing: the level's bounds box sits on it.
    static constexpr int kNoCollision = 11;
    static constexpr int kOneWayPlatforms = 12;
    // A figure's magnet box touches only what it can draw in: the things on Pickups.
    static constexpr int kMagnet = 13;
    static constexpr int kPickups = 14;
    // The creatures' solid bodies: they stand on the ground and pass through the figures, whose
    // harm comes only from the creatures' kill zones (on layers of their own).
    static constexpr int kEnemies = 15;
    // Mirrors and light receivers: what beams strike, and nothing else looks for.
    static constexpr int kBeams = 16;

    static constexpr const char* kNoCollisionName = "NoCollision";
    static constexpr const char* kMagnetName = "Magnet";
    static constexpr const char* kPickupsName = "Pickups";
    static constexpr const char* kEnemiesName = "Enemies";
    static constexpr const char* kBeamsName = "Beams";

    // Names the layers above and makes kNoCollision the layer that collides with nothing.
    static void defineAll();
    // Makes kMagnet meet only kPickups in the running application's physics (the matrix is
    // the world's, so whoever makes a magnet applies it).
    static void applyMagnetRule();
    // Makes kEnemies meet neither the figures nor pickups, magnets or other creatures, in the
    // running application's physics.
    static void applyEnemyRule();
};

}  // namespace game
