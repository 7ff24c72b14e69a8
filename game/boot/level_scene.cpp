#include "game/boot/level_scene.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/math/bounds.hpp"
#include "game/boot/persistent_objects.hpp"
#include "game/characters/player_controller.hpp"
#include "game/characters/stickman_swap.hpp"
#include "game/level/level_culling.hpp"
#include "game/level/level_hud.hpp"
#include "game/level/level_rig.hpp"
#include "kit/characters/character.hpp"
#include "kit/characters/character_swap_manager.hpp"

namespace game {

void LevelScene::addAround(engine::Scene& scene, const engine::WorldRect& mapBounds) {
    PersistentObjects::addTo(scene);
    const engine::Vector2 size = mapBounds.size();
    const engine::Bounds bounds(engine::Vector3(mapBounds.center()),
                                engine::Vector3(size.x, size.y, 10.0f));
    const LevelRig rig = LevelRig::build(scene, bounds);
    // A level with a second figure lets the player swap between them.
    std::size_t figures = 0;
    for (const auto& root : scene.roots())
        figures += root->getComponentsInChildren<StickmanSwap>(true).size();
    const bool swaps = figures >= 2;
    if (swaps) {
        auto* manager = engine::GameObject::create("CharacterSwapManager", &scene)
                            ->addComponent<kit::CharacterSwapManager>();
        manager->setPlayerId(PlayerController::kPlayerId);
    }
    LevelHud::build(scene, rig.virtualCamera, swaps);
    // Last: its pass follows the camera rig's, so it tests the view about to be drawn.
    LevelCulling::addTo(scene);
}

}  // namespace game
