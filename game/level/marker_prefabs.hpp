#pragma once

namespace engine {
class GameObject;
class MapPrefabs;
}  // namespace engine

namespace game {

// The level markers as maps place them: "Start", "Checkpoint", "StickmanKillzone",
// "StickmanWater" and "Finish". Start, checkpoints and the finish stand on their point (place
// them as points on the ground); kill zones and water are rectangles, drawn the size of the
// box the map gives their trigger.
struct MarkerPrefabs {
    static void registerAll(engine::MapPrefabs& prefabs);

    static void BuildStart(engine::GameObject& o);
    static void BuildCheckpoint(engine::GameObject& o);
    static void BuildKillzone(engine::GameObject& o);
    static void BuildWater(engine::GameObject& o);
    static void BuildFinish(engine::GameObject& o);
};

}  // namespace game
