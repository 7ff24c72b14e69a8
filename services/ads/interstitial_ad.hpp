#pragma once

#include <memory>
#include <string>

#include "services/ads/ad_event.hpp"
#include "services/ads/ad_types.hpp"

namespace services {

class AdNetwork;
struct AdSlot;

// A full-screen ad shown at a break. One object can be loaded again after each show.
class InterstitialAd {
public:
    InterstitialAd(AdNetwork& network, std::string unitId);
    ~InterstitialAd();
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    void load(const AdRequest& request);
    // Safe to read from the main thread while the network raises events.
    bool isLoaded() const;
    void show();
    // No event reaches this ad's handlers afterwards.
    void destroy();
    const std::string& unitId() const;

    AdEvent<>& onAdLoaded();
    AdEvent<AdError>& onAdFailedToLoad();
    AdEvent<>& onAdOpened();
    // Shown while another ad is up, or before it loaded.
    AdEvent<AdError>& onAdFailedToShow();
    AdEvent<>& onAdClosed();

private:
    std::shared_ptr<AdSlot> slot_;
};

}  // namespace services
