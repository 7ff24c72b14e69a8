#pragma once

namespace engine {
class GameObject;
class MapPrefabs;
}  // namespace engine

namespace game {

// The figure's kit pieces as maps place them: "Partner" (a second figure to swap to, as a
// point on the ground), and rectangles drawn the size of their box: "StickmanPushable" (a crate
// to push), "StickmanHiddenRoom" (a cover over a room that fades while the player is inside),
// "StickmanAutoDestroy" (a plank that is gone timeToDestroy seconds into the level) and the
// point "StickmanAudioSource" (a sound heard near it).
struct FigurePrefabs {
    static void registerAll(engine::MapPrefabs& prefabs);

    static void BuildPushable(engine::GameObject& o);
    static void BuildHiddenRoom(engine::GameObject& o);
    static void BuildAutoDestroy(engine::GameObject& o);
    static void BuildAudioSource(engine::GameObject& o);
};

}  // namespace game
