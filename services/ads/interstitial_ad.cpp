/*
 * Fixes the ad kind to Interstitial and exposes the slot's opened event under the name onAdOpened.
 */
#include "services/ads/interstitial_ad.hpp"

#include "services/ads/ad_slot.hpp"

namespace services {

InterstitialAd::InterstitialAd(AdNetwork& network, std::string unitId)
    : FullScreenAd(network, AdKind::Interstitial, std::move(unitId)) {}

AdEvent<>& InterstitialAd::onAdOpened() {
    return slot().openedEvent;
}

}  // namespace services
