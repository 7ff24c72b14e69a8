#include "game/boot/splash_scene.hpp"

#include "game/boot/persistent_objects.hpp"

namespace game {

void SplashScene::build(engine::Scene& scene) {
    PersistentObjects::addTo(scene);
}

}  // namespace game
