#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/vector2.hpp"
#include "game/services/notification_channel.hpp"
#include "game/services/notification_content.hpp"
#include "game/utilities/common/persistent_singleton.hpp"

namespace services {
class NotificationService;
}

namespace Core::Scripts::Mobile_Notification {

// Brings the player back: going to the background (or quitting) schedules a week of daily
// reminders at the configured times of day plus one for the next free spin; coming back
// cancels them and clears those shown. Kept for the whole run.
class MobileNotificationManager
    : public Utilities::Common::PersistentSingleton<MobileNotificationManager> {
public:
    static constexpr const char* APP_ICON_SMALL = "icon_small";
    static constexpr const char* APP_ICON_LARGE = "truck";
    static constexpr std::int64_t kSpinCooldown = 28800;
    static constexpr std::int64_t kSpinAvailableWait = 7200;
    static constexpr const char* kSpinTitle = "🔥🔥Free Spin Available!🔥🔥";
    static constexpr const char* kSpinBody = "🔥Free Spin time now! Comeback and get more rewards!🔥";

    MobileNotificationManager();

    void SendNotification(const std::string& title, const std::string& body,
                          std::chrono::system_clock::time_point deliveryTime,
                          NotificationChannel channelId, std::optional<int> badgeNumber,
                          bool reschedule, const std::string& smallIcon,
                          const std::string& largeIcon);
    // The scheduling pass. Each daily reminder falls on the local calendar day (today + d) at
    // its hour and minute, so a change of clock within the week moves nothing.
    void RegisterNotification();
    // Seconds until the free-spin reminder: when the next free spin comes, or two hours when one
    // is due already.
    static std::int64_t FreeSpinWait();

    void onCreate() override;
    void onFirstFrame() override;
    void onApplicationFocus(bool focused) override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

    int dayLoop = 7;
    // x = hour, y = minute; fractions are dropped.
    std::vector<engine::Vector2> hourNotification;
    std::vector<NotificationContent> notificationContents;
    // The phone's scheduler; from the service hub when not set.
    services::NotificationService* _manager = nullptr;

private:
    void InitChannels();
    void ClearAll();
};

}  // namespace Core::Scripts::Mobile_Notification
