#pragma once

namespace engine {
class GameObject;
class MapPrefabs;
}  // namespace engine

namespace game {

// The platforms as maps place them, each registered under its class name and built with its
// looks, body and colliders. Place each as a point at its middle (a seesaw at its pivot, a
// door at its hinge). Ropes are polylines of class `Rope`; kit path platforms take
// `ObjestSetChild` or `ObjectNoRotate` as components.
struct PlatformPrefabs {
    // Sizes the prefabs build, in world units.
    static constexpr float kBrokenWidth = 2.0f;
    static constexpr float kMovingWidth = 2.5f;
    static constexpr float kSpinningWidth = 3.0f;
    static constexpr float kHangingWidth = 3.0f;
    static constexpr float kSeesawWidth = 5.0f;
    static constexpr float kDoorHeight = 3.0f;
    static constexpr float kThickness = 0.3f;

    static void registerAll(engine::MapPrefabs& prefabs);

    static void BuildBrokenPlatform(engine::GameObject& o);
    static void BuildItemMovingPlatform(engine::GameObject& o);
    static void BuildHingeDoor(engine::GameObject& o);
    static void BuildSpinningPlatform(engine::GameObject& o);
    static void BuildHangingPlatform(engine::GameObject& o);
    static void BuildSeesaw(engine::GameObject& o);
};

}  // namespace game
