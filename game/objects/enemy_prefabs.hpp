#pragma once

namespace engine {
class GameObject;
class MapPrefabs;
}  // namespace engine

namespace game {

// The creatures as maps place them, each as a point on the ground it stands on (the spider
// where it hangs lowest): "EnemyFollowWaypoint" (a beetle patrolling between two waypoint
// objects), "Hedgehog" and "Snake" (walking until a wall, facing left unless turned), "Plant"
// (snapping at the player within its reach) and "Spider" (climbing its thread and dropping
// again). They harm only through the kill zones on their deadly parts, and never carry the
// figure: their bodies pass through it.
struct EnemyPrefabs {
    static void registerAll(engine::MapPrefabs& prefabs);

    static void BuildPatroller(engine::GameObject& o);
    static void BuildHedgehog(engine::GameObject& o);
    static void BuildSnake(engine::GameObject& o);
    static void BuildPlant(engine::GameObject& o);
    static void BuildSpider(engine::GameObject& o);
};

}  // namespace game
