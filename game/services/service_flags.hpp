#pragma once

#include <optional>
#include <string>
#include <vector>

#include "services/analytics/analytics_service.hpp"
#include "services/analytics/remote_config.hpp"
#include "services/notifications/notification_types.hpp"
#include "services/review/review_types.hpp"

namespace game {

// Command-line overrides of the simulated services. Each wins over DATA/ads.json.
//   --ads-fill RATE          chance from 0 to 1 that an ad load fills
//   --ads-latency S          seconds for a load (and initialisation) to answer
//   --ads-show-fail RATE     chance from 0 to 1 that a rewarded show fails
//   --ads-seconds S          countdown of a full-screen ad
//   --ads-close-early        the viewer closes full-screen ads before the countdown ends
//   --ads-deterministic      outcomes follow the rates in a fixed pattern
//   --ads-inline-events      raise ad events on the calling thread instead of the network's
//   --analytics-deps STATUS  answer of the dependency check: available, missing, disabled, ...
//   --remote-latency S       seconds for each remote-configuration call to answer
//   --remote-outcome NAME    success, throttled, error, pending, cancelled or faulted
//   --notifications-permission granted|denied   the player's answer to the permission request
//   --notifications-fail RATE share from 0 to 1 of notifications the phone refuses
//   --review-outcome NAME    success, request-error or launch-error of the store's review flow
//   --review-latency S       seconds for a review request to answer
struct ServiceFlags {
    std::optional<double> adsFill;
    std::optional<double> adsLatency;
    std::optional<double> adsShowFail;
    std::optional<double> adsSeconds;
    bool adsCloseEarly = false;
    bool adsDeterministic = false;
    bool adsInlineEvents = false;
    std::optional<services::DependencyStatus> analyticsDeps;
    std::optional<double> remoteLatency;
    std::optional<services::FetchOutcome> remoteOutcome;
    std::optional<services::NotificationPermission> notificationsPermission;
    std::optional<double> notificationsFail;
    std::optional<services::ReviewOutcome> reviewOutcome;
    std::optional<double> reviewLatency;

    bool operator==(const ServiceFlags&) const = default;

    // Removes the flags above (and their values) from args, leaving the rest in order. Returns
    // one line naming the flag on a bad or missing value, else "".
    static std::string take(std::vector<std::string>& args, ServiceFlags& out);
    static std::string usage();
};

}  // namespace game
