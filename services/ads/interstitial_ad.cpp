#include "services/ads/interstitial_ad.hpp"

#include "services/ads/ad_network.hpp"
#include "services/ads/ad_network_core.hpp"

namespace services {

InterstitialAd::InterstitialAd(AdNetwork& network, std::string unitId)
    : slot_(network.core()->makeSlot(network.core(), AdKind::Interstitial, std::move(unitId))) {}

InterstitialAd::~InterstitialAd() {
    destroy();
}

void InterstitialAd::load(const AdRequest& /*request*/) {
    if (auto core = slot_->network.lock())
        core->load(slot_);
}

bool InterstitialAd::isLoaded() const {
    std::lock_guard lock(slot_->mutex);
    return slot_->loaded;
}

void InterstitialAd::show() {
    if (auto core = slot_->network.lock())
        core->show(slot_);
}

void InterstitialAd::destroy() {
    if (auto core = slot_->network.lock())
        core->destroy(slot_);
    else
        slot_->clearHandlers();
}

const std::string& InterstitialAd::unitId() const {
    return slot_->unitId;
}

AdEvent<>& InterstitialAd::onAdLoaded() {
    return slot_->loadedEvent;
}
AdEvent<AdError>& InterstitialAd::onAdFailedToLoad() {
    return slot_->failedToLoadEvent;
}
AdEvent<>& InterstitialAd::onAdOpened() {
    return slot_->openedEvent;
}
AdEvent<AdError>& InterstitialAd::onAdFailedToShow() {
    return slot_->failedToShowEvent;
}
AdEvent<>& InterstitialAd::onAdClosed() {
    return slot_->closedEvent;
}

}  // namespace services
