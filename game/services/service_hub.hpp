#pragma once

namespace services {
class AdNetwork;
class AnalyticsService;
class RemoteConfig;
class NotificationService;
class ReviewService;
struct AdsConfig;
}  // namespace services

namespace game {

// Where the game's managers find the outside services. Empty until ServicesSetup installs
// them (or a test does); a manager that finds none logs it and stays off.
struct ServiceSet {
    services::AdNetwork* ads = nullptr;
    const services::AdsConfig* adsConfig = nullptr;
    services::AnalyticsService* analytics = nullptr;
    services::RemoteConfig* remoteConfig = nullptr;
    services::NotificationService* notifications = nullptr;
    services::ReviewService* review = nullptr;
};

class ServiceHub {
public:
    ServiceHub() = delete;

    static void set(const ServiceSet& s) { current_ = s; }
    static void clear() { current_ = ServiceSet{}; }

    static services::AdNetwork* ads() { return current_.ads; }
    static const services::AdsConfig* adsConfig() { return current_.adsConfig; }
    static services::AnalyticsService* analytics() { return current_.analytics; }
    static services::RemoteConfig* remoteConfig() { return current_.remoteConfig; }
    static services::NotificationService* notifications() { return current_.notifications; }
    static services::ReviewService* review() { return current_.review; }

private:
    static inline ServiceSet current_;
};

}  // namespace game
