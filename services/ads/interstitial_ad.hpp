#pragma once

#include <string>

#include "services/ads/full_screen_ad.hpp"

namespace services {

// A full-screen ad shown at a break. One object can be loaded again after each show.
class InterstitialAd : public FullScreenAd {
public:
    InterstitialAd(AdNetwork& network, std::string unitId);

    AdEvent<>& onAdOpened();
};

}  // namespace services
