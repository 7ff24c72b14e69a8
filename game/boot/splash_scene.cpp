#include "game/boot/splash_scene.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "game/menus/toast.hpp"
#include "game/services/ad_overlay.hpp"
#include "game/services/ads_manager.hpp"
#include "game/services/analytics_manager.hpp"

namespace game {

void SplashScene::build(engine::Scene& scene) {
    // One object each: a copy arriving with a later scene takes only its own object away.
    engine::GameObject::create("AnalyticsManager", &scene)->addComponent<AnalyticsManager>();
    engine::GameObject::create("AdsManager", &scene)->addComponent<AdsManager>();
    engine::GameObject::create("AdOverlay", &scene)->addComponent<AdOverlay>();
    engine::GameObject::create("Toast", &scene)->addComponent<Toast>();
}

}  // namespace game
