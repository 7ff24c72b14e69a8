#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/ads/ad_types.hpp"
#include "services/ads/ads_config.hpp"

namespace engine {
class MainThreadQueue;
}

namespace services {

class AdNetworkCore;
class MainLoopExecutor;

// The simulated ad network. Time moves only through advance(), which the game calls once a
// frame with real (unscaled) seconds, so a headless run plays ads out in its own frame time and
// tests need no waiting. Events are raised on the network's own thread unless the simulation
// says otherwise; only the executor brings work back to the main loop.
class AdNetwork {
public:
    AdNetwork(AdsSimulation simulation, std::map<std::string, bool> adapters,
              engine::MainThreadQueue& mainLoop);
    ~AdNetwork();
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    // While a full-screen ad covers the game, the app is paused (the cover listener says so).
    void setAppPauseOnBackground(bool pause);
    bool appPauseOnBackground() const;
    void setRequestConfiguration(RequestConfiguration configuration);
    RequestConfiguration requestConfiguration() const;

    // The handler gets the adapters' status map, on the network's thread.
    void initialize(std::function<void(const InitializationStatus&)> onComplete);
    bool initialized() const;
    MainLoopExecutor& executor();

    // Main thread only.
    void advance(double seconds);
    // Blocks until every event raised so far has been delivered to its handlers.
    void waitForEvents();

    // What the full-screen cover shows, if an ad is playing.
    std::optional<FullScreenState> fullScreen() const;
    bool coversScreen() const { return fullScreen().has_value(); }
    // The cover's close button. Before the countdown ends a rewarded ad pays nothing.
    void pressClose();
    // Live banners, in creation order.
    std::vector<BannerState> banners() const;
    // Told on the main loop when a full-screen ad starts (true) and stops covering (false),
    // ahead of the ad's own closed event.
    void setCoverListener(std::function<void(bool covering)> listener);

    // Tests and flags: the next outcomes, used before the rates.
    void scriptLoad(AdKind kind, bool fill);
    void scriptShow(ShowOutcome outcome);
    int loadCount(AdKind kind) const;
    const AdsSimulation& simulation() const;

    std::shared_ptr<AdNetworkCore> core() const { return core_; }

private:
    std::shared_ptr<AdNetworkCore> core_;
};

}  // namespace services
