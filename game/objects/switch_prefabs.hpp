#pragma once

namespace engine {
class GameObject;
class MapPrefabs;
}  // namespace engine

namespace game {

// The props and switches as maps place them, each under its class name, built with its looks,
// colliders and moving parts. Place them as points on the ground they stand on (a slingshot at
// its band, a fountain and a fan at their base); a path platform as a rectangle or a point.
// Platforms, fans and platforms' switches find each other through object properties.
struct SwitchPrefabs {
    static void registerAll(engine::MapPrefabs& prefabs);

    static void BuildPathMovingPlatform(engine::GameObject& o);
    static void BuildSwitchPlatform(engine::GameObject& o);
    static void BuildItemSlingShot(engine::GameObject& o);
    static void BuildLoXo(engine::GameObject& o);
    static void BuildItemFan(engine::GameObject& o);
    static void BuildFountain(engine::GameObject& o);
    static void BuildGrass(engine::GameObject& o);
    static void BuildButtonSwitch(engine::GameObject& o);
    static void BuildDoubleButtonSwitch(engine::GameObject& o);
    static void BuildToggleSwitch(engine::GameObject& o);
    static void BuildToggleFanSwitch(engine::GameObject& o);
};

}  // namespace game
