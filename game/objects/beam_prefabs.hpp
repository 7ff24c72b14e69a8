#pragma once

namespace engine {
class GameObject;
class MapPrefabs;
}  // namespace engine

namespace game {

// The light-beam puzzle pieces as maps place them. Emitters are points aimed along the object's
// rotation (a `direction` object overrides the aim); mirrors are points turned by a handle's
// `connectMirror`; a handle is a point on the ground, the middle of its two-unit rail; a
// receiver is a point that names the platform it moves (`movingPlatform`), a `BeamPlatform`
// (a point for a 3 x 0.4 plank, or a rectangle of its own size).
struct BeamPrefabs {
    static void registerAll(engine::MapPrefabs& prefabs);

    static void BuildLaserBeam(engine::GameObject& o);
    static void BuildIceLaserBeam(engine::GameObject& o);
    static void BuildMirror(engine::GameObject& o);
    static void BuildMirrorRotation(engine::GameObject& o);
    static void BuildLightReciever(engine::GameObject& o);
    static void BuildBeamPlatform(engine::GameObject& o);
};

}  // namespace game
