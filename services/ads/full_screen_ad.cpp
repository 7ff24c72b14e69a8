/*
 * Passes load, show and destroy on to the network core and reads the ad's state from the shared
 * slot. The weak pointer to the core is locked per call, so load and show quietly do nothing when
 * the network no longer exists.
 */
#include "services/ads/full_screen_ad.hpp"

#include "services/ads/ad_network.hpp"
#include "services/ads/ad_network_core.hpp"

namespace services {

FullScreenAd::FullScreenAd(AdNetwork& network, AdKind kind, std::string unitId)
    : slot_(network.core()->makeSlot(network.core(), kind, std::move(unitId))) {}

FullScreenAd::~FullScreenAd() {
    destroy();
}

void FullScreenAd::load(const AdRequest& /*request*/) {
    if (auto core = slot_->network.lock())
        core->load(slot_);
}

bool FullScreenAd::isLoaded() const {
    std::lock_guard lock(slot_->mutex);
    return slot_->loaded;
}

// Does not look at loaded itself; whether the ad can be shown is left to the core.
void FullScreenAd::show() {
    if (auto core = slot_->network.lock())
        core->show(slot_);
}

// Also run by the destructor, so it happens a second time after an explicit destroy.
void FullScreenAd::destroy() {
    if (auto core = slot_->network.lock())
        core->destroy(slot_);
    else
        slot_->clearHandlers();
}

const std::string& FullScreenAd::unitId() const {
    return slot_->unitId;
}

AdEvent<>& FullScreenAd::onAdLoaded() {
    return slot_->loadedEvent;
}
AdEvent<AdError>& FullScreenAd::onAdFailedToLoad() {
    return slot_->failedToLoadEvent;
}
AdEvent<AdError>& FullScreenAd::onAdFailedToShow() {
    return slot_->failedToShowEvent;
}
AdEvent<>& FullScreenAd::onAdClosed() {
    return slot_->closedEvent;
}

}  // namespace services
