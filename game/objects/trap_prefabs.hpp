#pragma once

namespace engine {
class GameObject;
class MapPrefabs;
}  // namespace engine

namespace game {

// The traps as maps place them, each registered under its class name and built with its looks,
// colliders and kill parts. Place each as a point: launchers, heads and spawners where they
// stand or hang, the others on the ground they stand on (a drop trap at its block's centre).
// Arrows and extra spikes are objects of their own that a trap lists by id.
struct TrapPrefabs {
    static void registerAll(engine::MapPrefabs& prefabs);

    static void BuildTrap(engine::GameObject& o);
    static void BuildArrowTrap(engine::GameObject& o);
    static void BuildArrow(engine::GameObject& o);
    static void BuildBearTrap(engine::GameObject& o);
    static void BuildDropTrap(engine::GameObject& o);
    static void BuildSpikeTrap(engine::GameObject& o);
    static void BuildSpike(engine::GameObject& o);
    static void BuildHammer(engine::GameObject& o);
    static void BuildLogSpawner(engine::GameObject& o);
    static void BuildLog(engine::GameObject& o);
    static void BuildWallCrack(engine::GameObject& o);
    static void BuildDragonHeadItem(engine::GameObject& o);
};

}  // namespace game
