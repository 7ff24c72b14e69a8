/*
 * Fixes the ad kind to Rewarded and exposes the slot's opened event as onAdOpening, along with the
 * earned-reward event.
 */
#include "services/ads/rewarded_ad.hpp"

#include "services/ads/ad_slot.hpp"

namespace services {

RewardedAd::RewardedAd(AdNetwork& network, std::string unitId)
    : FullScreenAd(network, AdKind::Rewarded, std::move(unitId)) {}

AdEvent<>& RewardedAd::onAdOpening() {
    return slot().openedEvent;
}
AdEvent<Reward>& RewardedAd::onUserEarnedReward() {
    return slot().earnedRewardEvent;
}

}  // namespace services
