/*
 * Registers the ad and analytics managers, the ad overlay and the toast with the engine's type
 * registry, each under its own class name.
 */
#include "game/services/service_types.hpp"

#include "engine/types/type_registry.hpp"
#include "game/services/ad_overlay.hpp"
#include "game/services/ads_manager.hpp"
#include "game/services/analytics_manager.hpp"
#include "game/views/toast.hpp"

namespace game {

void registerServiceTypes(engine::TypeRegistry& registry) {
    registry.add<AdsManager>("AdsManager");
    registry.add<AnalyticsManager>("AnalyticsManager");
    registry.add<AdOverlay>("AdOverlay");
    registry.add<Toast>("Toast");
}

}  // namespace game
