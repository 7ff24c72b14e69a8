#pragma once

namespace engine {
class GameObject;
}

namespace game {

// Turns a map's "Player" point into the whole stick figure: body, capsule, controller, animator,
// skeleton, dust and the death burst, and the kit character (Stickman, with its walk, swap,
// skin, magnet and follow brain) that lets kit pieces act on it.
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

    // How far the magnet reaches around the figure's middle.
    static constexpr float kMagnetWidth = 8.0f;
    static constexpr float kMagnetHeight = 5.0f;
    // The player id of the second figure while nobody steers it.
    static constexpr const char* kPartnerId = "Partner";

    // The figure a level starts with (map class "Player"): tagged "Player", swap order 0.
    static void build(engine::GameObject& o);
    // A level's second figure (map class "Partner"): swap order 1, idle at the start and
    // following the first.
    static void BuildPartner(engine::GameObject& o);
    static void BuildFigure(engine::GameObject& o, int order);
};

}  // namespace game
