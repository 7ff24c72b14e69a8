#pragma once

namespace engine {
class GameObject;
}

namespace game {

// Turns a map's "Player" point into the whole stick figure: body, capsule, controller, animator,
// skeleton, dust and the death burst, and the kit character that lets kit pieces act on it.
// The object comes placed where the feet stand (a map's point) and is lifted by half the
// figure's height: the figure's own position, where its ground rays start and where a respawn
// puts it, is its middle. Respawn points therefore sit 0.8 above the floor.
struct PlayerPrefab {
    // One world unit is one tile.
    static constexpr float kHeight = 1.6f;
    static constexpr float kWidth = 0.6f;
    // The figure falls this many times harder than the world's gravity: a jump is short and
    // snappy (3.2 units up, about 0.57 s in the air).
    static constexpr float kGravityScale = 8.0f;
    // Chosen so a kit jump pad's boost, an impulse on our body, lifts the figure as high as it
    // lifts a kit mover with the kit's gravity of 30: m = sqrt(30 / (9.81 x 8)).
    static constexpr float kMass = 0.618f;
    static constexpr int kSortingOrder = 10;
    // The death burst: over the figure and whatever covers it (water).
    static constexpr int kBurstSortingOrder = kSortingOrder + 5;

    static void build(engine::GameObject& o);
};

}  // namespace game
