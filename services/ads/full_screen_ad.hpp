#pragma once

#include <memory>
#include <string>

#include "services/ads/ad_event.hpp"
#include "services/ads/ad_types.hpp"

namespace services {

class AdNetwork;
struct AdSlot;

// What interstitial and rewarded ads share: one slot on the network that can be loaded,
// shown and loaded again. Only the events that differ live in the kinds themselves.
class FullScreenAd {
public:
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    void load(const AdRequest& request);
    // Safe to read from the main thread while the network raises events.
    bool isLoaded() const;
    void show();
    // No event reaches this ad's handlers afterwards.
    void destroy();
    const std::string& unitId() const;

    AdEvent<>& onAdLoaded();
    AdEvent<AdError>& onAdFailedToLoad();
    // Shown while another ad is up, or before it loaded.
    AdEvent<AdError>& onAdFailedToShow();
    AdEvent<>& onAdClosed();

protected:
    FullScreenAd(AdNetwork& network, AdKind kind, std::string unitId);
    ~FullScreenAd();

    AdSlot& slot() const { return *slot_; }

private:
    std::shared_ptr<AdSlot> slot_;
};

}  // namespace services
