#pragma once

namespace engine {
class GameObject;
class MapPrefabs;
}  // namespace engine

namespace game {

// The pickups as maps place them, each as a point where it floats: "CoinItem" (magnetic, so a
// picked magnet draws it in), "LiveItem", "MagnetItem" and "SkinItem" (free or ad-paid by their
// `byAds`), and on the ground "Firework" (goes off once the player has passed it) and
// "SoundOnCollision" (a chime that rings when something touches it).
struct PickupPrefabs {
    static void registerAll(engine::MapPrefabs& prefabs);

    static void BuildCoinItem(engine::GameObject& o);
    static void BuildLiveItem(engine::GameObject& o);
    static void BuildMagnetItem(engine::GameObject& o);
    static void BuildSkinItem(engine::GameObject& o);
    static void BuildFirework(engine::GameObject& o);
    static void BuildSoundOnCollision(engine::GameObject& o);
};

}  // namespace game
