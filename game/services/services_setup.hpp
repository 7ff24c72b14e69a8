#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/frame_hook.hpp"
#include "game/services/service_flags.hpp"
#include "services/ads/ads_config.hpp"

namespace engine {
class Application;
}

namespace services {
class AdNetwork;
class AnalyticsService;
class RemoteConfig;
class NotificationService;
class ReviewService;
}  // namespace services

namespace game {

// Starts the simulated services for a run and makes them reachable through ServiceHub:
//   DATA/ads.json             ad units, test devices, adapters, simulation (copied on first
//                             run from CONTENT/services/ads.json; never written while that
//                             copy is missing or damaged)
//   DATA/analytics.jsonl      one JSON line per analytics event
//   DATA/remote_config.json   remote values (absent: fetches fail)
//   DATA/notifications.json   the local notifications scheduled and shown, rewritten on change
// The services' clocks move once a frame by the frame's real step. Keep the returned object
// until the app has shut down; dropping it takes the services away.
class ServicesSetup {
public:
    static std::unique_ptr<ServicesSetup> install(engine::Application& app,
                                                  const std::filesystem::path& dataDir,
                                                  const std::filesystem::path& contentDir,
                                                  const ServiceFlags& flags);
    ~ServicesSetup();
    ServicesSetup(const ServicesSetup&) = delete;
    ServicesSetup& operator=(const ServicesSetup&) = delete;

    services::AdNetwork& ads() { return *ads_; }
    services::AnalyticsService& analytics() { return *analytics_; }
    services::RemoteConfig& remoteConfig() { return *remoteConfig_; }
    services::NotificationService& notifications() { return *notifications_; }
    services::ReviewService& review() { return *review_; }
    const services::AdsConfig& adsConfig() const { return adsConfig_; }
    // Moves every service clock on; the frame hook calls it.
    void advance(double seconds);

private:
    ServicesSetup() = default;

    services::AdsConfig adsConfig_;
    std::unique_ptr<services::AdNetwork> ads_;
    std::unique_ptr<services::AnalyticsService> analytics_;
    std::unique_ptr<services::RemoteConfig> remoteConfig_;
    std::unique_ptr<services::NotificationService> notifications_;
    std::unique_ptr<services::ReviewService> review_;
    // Last, so it goes first: the hook reaches the services above.
    engine::FrameHook hook_;
};

}  // namespace game
