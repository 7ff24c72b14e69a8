#include "services/ads/rewarded_ad.hpp"

#include "services/ads/ad_network.hpp"
#include "services/ads/ad_network_core.hpp"

namespace services {

RewardedAd::RewardedAd(AdNetwork& network, std::string unitId)
    : slot_(network.core()->makeSlot(network.core(), AdKind::Rewarded, std::move(unitId))) {}

RewardedAd::~RewardedAd() {
    destroy();
}

void RewardedAd::load(const AdRequest& /*request*/) {
    if (auto core = slot_->network.lock())
        core->load(slot_);
}

bool RewardedAd::isLoaded() const {
    std::lock_guard lock(slot_->mutex);
    return slot_->loaded;
}

void RewardedAd::show() {
    if (auto core = slot_->network.lock())
        core->show(slot_);
}

void RewardedAd::destroy() {
    if (auto core = slot_->network.lock())
        core->destroy(slot_);
    else
        slot_->clearHandlers();
}

const std::string& RewardedAd::unitId() const {
    return slot_->unitId;
}

AdEvent<>& RewardedAd::onAdLoaded() {
    return slot_->loadedEvent;
}
AdEvent<AdError>& RewardedAd::onAdFailedToLoad() {
    return slot_->failedToLoadEvent;
}
AdEvent<>& RewardedAd::onAdOpening() {
    return slot_->openedEvent;
}
AdEvent<AdError>& RewardedAd::onAdFailedToShow() {
    return slot_->failedToShowEvent;
}
AdEvent<>& RewardedAd::onAdClosed() {
    return slot_->closedEvent;
}
AdEvent<Reward>& RewardedAd::onUserEarnedReward() {
    return slot_->earnedRewardEvent;
}

}  // namespace services
