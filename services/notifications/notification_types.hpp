#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace services {

// A channel the app registers with the phone; its id is also a notification's group.
struct NotificationChannelInfo {
    std::string id;
    std::string name;
    std::string description;
};

// What the app asks the phone to show, and when (an absolute moment; the app builds it from
// the local calendar).
struct LocalNotification {
    std::string title;
    std::string body;
    std::chrono::system_clock::time_point deliveryTime;
    std::string smallIcon;
    std::string largeIcon;
    std::string group;
    std::optional<int> badgeNumber;
};

// A notification the phone accepted. `reschedule` asks the package to schedule it again when
// the app comes back (after a restart of the phone, say).
struct PendingNotification {
    int id = 0;
    LocalNotification notification;
    bool reschedule = false;
};

enum class NotificationPermission { Granted, Denied };

const char* notificationPermissionName(NotificationPermission p);
// "granted" or "denied".
bool parseNotificationPermission(std::string_view text, NotificationPermission& out);

struct NotificationSimulation {
    // Seconds before the permission request is answered.
    double permissionLatency = 0.1;
    NotificationPermission permission = NotificationPermission::Granted;
    // Share of notifications the phone refuses to schedule, 0 to 1, in a fixed pattern (the
    // first refused one comes once the share adds up to a whole notification).
    double failRate = 0.0;
};

}  // namespace services
