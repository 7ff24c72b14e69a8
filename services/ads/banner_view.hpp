#pragma once

#include <memory>
#include <string>

#include "services/ads/ad_event.hpp"
#include "services/ads/ad_types.hpp"

namespace services {

class AdNetwork;
struct AdSlot;

// A banner strip. Visible from creation; it shows an ad once one has loaded.
class BannerView {
public:
    BannerView(AdNetwork& network, std::string unitId, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void load(const AdRequest& request);
    void show();
    void hide();
    void destroy();
    bool isVisible() const;
    bool isLoaded() const;
    const std::string& unitId() const;
    // The player tapped the banner: opened, then closed once they come back.
    void click();

    AdEvent<>& onAdLoaded();
    AdEvent<AdError>& onAdFailedToLoad();
    AdEvent<>& onAdOpened();
    AdEvent<>& onAdClosed();

private:
    std::shared_ptr<AdSlot> slot_;
};

}  // namespace services
