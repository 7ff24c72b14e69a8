/*
 * Gives a scene the managers that last the whole run, creating just those with no live instance
 * yet. The first scene to call addTo gets the full set and a later one adds only what is missing,
 * so a run can start in either kind of scene.
 */
#include "game/boot/persistent_objects.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "game/data/assets_manager.hpp"
#include "game/services/ad_overlay.hpp"
#include "game/services/ads_manager.hpp"
#include "game/services/analytics_manager.hpp"
#include "game/services/mobile_notification_manager.hpp"
#include "game/views/toast.hpp"
#include "kit/sound/sound_manager.hpp"

namespace game {

namespace {

// The caller works out alreadyThere because the managers expose their instance differently:
// SoundManager's is compared with nullptr, the others' is converted to bool.
template <class T>
void addOnce(engine::Scene& scene, const char* name, bool alreadyThere) {
    // Skipping a live one saves building a copy only to throw it away.
    if (!alreadyThere)
        engine::GameObject::create(name, &scene)->addComponent<T>();
}

}  // namespace

void PersistentObjects::addTo(engine::Scene& scene) {
    addOnce<AnalyticsManager>(scene, "AnalyticsManager", bool(AnalyticsManager::Instance()));
    addOnce<AssetsManager>(scene, "AssetsManager", bool(AssetsManager::Instance()));
    addOnce<AdsManager>(scene, "AdsManager", bool(AdsManager::Instance()));
    addOnce<AdOverlay>(scene, "AdOverlay", bool(AdOverlay::Instance()));
    addOnce<Toast>(scene, "Toast", bool(Toast::Instance()));
    using Core::Scripts::Mobile_Notification::MobileNotificationManager;
    addOnce<MobileNotificationManager>(scene, "MobileNotificationManager",
                                       bool(MobileNotificationManager::Instance()));
    addOnce<kit::SoundManager>(scene, "SoundManager", kit::SoundManager::instance() != nullptr);
}

}  // namespace game
