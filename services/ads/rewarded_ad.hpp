#pragma once

#include <memory>
#include <string>

#include "services/ads/ad_event.hpp"
#include "services/ads/ad_types.hpp"

namespace services {

class AdNetwork;
struct AdSlot;

// A full-screen ad that pays a reward when watched to the end. A failed show leaves it loaded.
class RewardedAd {
public:
    RewardedAd(AdNetwork& network, std::string unitId);
    ~RewardedAd();
    RewardedAd(const RewardedAd&) = delete;
    RewardedAd& operator=(const RewardedAd&) = delete;

    void load(const AdRequest& request);
    bool isLoaded() const;
    void show();
    void destroy();
    const std::string& unitId() const;

    AdEvent<>& onAdLoaded();
    AdEvent<AdError>& onAdFailedToLoad();
    AdEvent<>& onAdOpening();
    AdEvent<AdError>& onAdFailedToShow();
    AdEvent<>& onAdClosed();
    AdEvent<Reward>& onUserEarnedReward();

private:
    std::shared_ptr<AdSlot> slot_;
};

}  // namespace services
