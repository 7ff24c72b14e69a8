#pragma once

#include <string>

#include "services/ads/full_screen_ad.hpp"

namespace services {

// A full-screen ad that pays a reward when watched to the end. A failed show leaves it loaded.
class RewardedAd : public FullScreenAd {
public:
    RewardedAd(AdNetwork& network, std::string unitId);

    AdEvent<>& onAdOpening();
    AdEvent<Reward>& onUserEarnedReward();
};

}  // namespace services
