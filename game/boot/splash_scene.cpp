#include "game/boot/splash_scene.hpp"

#include "engine/core/game_object.hpp"
#include "game/boot/persistent_objects.hpp"
#include "game/level/scene_transition_manager.hpp"

namespace game {

void SplashScene::build(engine::Scene& scene) {
    PersistentObjects::addTo(scene);
    // The start-up transition plays once, from here.
    SceneTransitionManager::Build(*engine::GameObject::create("SceneTransitionManager", &scene));
}

}  // namespace game
