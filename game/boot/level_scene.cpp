#include "game/boot/level_scene.hpp"

#include "engine/math/bounds.hpp"
#include "game/boot/persistent_objects.hpp"
#include "game/level/level_hud.hpp"
#include "game/level/level_rig.hpp"

namespace game {

void LevelScene::addAround(engine::Scene& scene, const engine::WorldRect& mapBounds) {
    PersistentObjects::addTo(scene);
    const engine::Vector2 size = mapBounds.size();
    const engine::Bounds bounds(engine::Vector3(mapBounds.center()),
                                engine::Vector3(size.x, size.y, 10.0f));
    const LevelRig rig = LevelRig::build(scene, bounds);
    LevelHud::build(scene, rig.virtualCamera);
}

}  // namespace game
