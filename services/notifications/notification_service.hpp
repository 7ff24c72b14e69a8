#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "services/analytics/service_timeline.hpp"
#include "services/notifications/notification_types.hpp"

namespace services {

// The local-notification stand-in: the phone's notification system as the app sees it.
// Initialising asks for permission, answered after a delay; until then, and when it is denied,
// no notification objects are handed out. Scheduled notifications become displayed ones once
// their time comes (on the engine's wall clock). Everything scheduled or displayed is written to
// a JSON file on every change and logged, and read back when the service starts, as a phone
// keeps them between runs (a damaged file is logged and the phone starts empty):
//   {"permission": "granted", "channels": [{"id", "name", "description"}],
//    "scheduled": [{"id", "title", "body", "group", "deliveryTime": local "YYYY-MM-DD HH:MM:SS",
//                   "deliveryUtc", "smallIcon", "largeIcon", "reschedule", "badge"?}],
//    "displayed": [...]}
// Main thread only.
class NotificationService {
public:
    NotificationService(std::filesystem::path file, NotificationSimulation simulation);

    bool initialized() const { return initialized_; }
    bool initializing() const { return requested_ && !initialized_; }
    // Registers the channels and asks for permission (once; later calls only update channels).
    void initialize(std::vector<NotificationChannelInfo> channels);
    NotificationPermission permission() const { return sim_.permission; }

    // A blank notification, or none before initialisation or without permission.
    std::unique_ptr<LocalNotification> createNotification() const;
    // The pending record, or null when the phone refuses it (logged as a warning).
    // Valid until the next change of the lists.
    PendingNotification* schedule(const LocalNotification& notification);
    void setReschedule(int id, bool reschedule);
    void cancelAllScheduled();
    void dismissAllDisplayed();

    const std::vector<PendingNotification>& scheduled() const { return scheduled_; }
    const std::vector<PendingNotification>& displayed() const { return displayed_; }
    const std::filesystem::path& file() const { return file_; }

    // Moves the simulated delays on, and shows what came due.
    void advance(double seconds);

private:
    void write();

    std::filesystem::path file_;
    NotificationSimulation sim_;
    ServiceTimeline timeline_;
    std::vector<NotificationChannelInfo> channels_;
    std::vector<PendingNotification> scheduled_;
    std::vector<PendingNotification> displayed_;
    bool requested_ = false;
    bool initialized_ = false;
    bool writeFailed_ = false;
    int nextId_ = 1;
    long attempts_ = 0;
};

}  // namespace services
