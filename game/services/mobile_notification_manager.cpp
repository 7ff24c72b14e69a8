/*
 * Schedules local reminders when the app is paused or quits, and removes them when the player
 * returns. RegisterNotification combines the daily time slots with randomly chosen texts, adds one
 * free-spin reminder, and passes each to SendNotification. The notification service in _manager is
 * shared by all of this; while it is null the app events do nothing. Channels are set up once, by
 * the first frame or by a focus event, whichever comes first.
 */
#include "game/services/mobile_notification_manager.hpp"

#include <ctime>

#include "engine/util/clock.hpp"
#include "engine/util/log.hpp"
#include "game/data/config.hpp"
#include "game/services/service_hub.hpp"
#include "services/notifications/notification_service.hpp"

namespace Core::Scripts::Mobile_Notification {

using game::Config;

// In each slot x is the hour and y the minute on the local clock. RegisterNotification cuts both
// to whole numbers.
MobileNotificationManager::MobileNotificationManager() {
    // Late morning and early evening, when a short run fits in.
    hourNotification = {{11.0f, 30.0f}, {19.0f, 0.0f}};
    notificationContents = {
        {"Your daily reward is waiting", "Come back and claim today's coins!"},
        {"New levels, new traps", "The stick figure is ready to run. Beat your best time!"},
        {"Stars to earn", "Three stars are still up for grabs. Jump back in!"},
    };
}

void MobileNotificationManager::onCreate() {
    PersistentSingleton::onCreate();
    if (!_enabled)
        return;
    // A service that is already set is kept. With _enabled false this is never reached, so the
    // hub's service isn't taken.
    if (!_manager)
        _manager = game::ServiceHub::notifications();
}

void MobileNotificationManager::InitChannels() {
    if (!_manager)
        return;
    // These names must match what SendNotification writes into group, so both come from
    // NotificationChannelName.
    _manager->initialize({
        {NotificationChannelName(NotificationChannel::DefaultChannel), "Daily Reward",
         "Daily reward notifications"},
        {NotificationChannelName(NotificationChannel::SpinFree), "Free Spin",
         "Free spin notifications"},
    });
    // Drops reminders left over from an earlier run, now that the player is back in the game.
    ClearAll();
}

// Requires a non-null _manager; the callers check it first. Both calls are needed: one removes
// reminders still to come, the other those already on screen.
void MobileNotificationManager::ClearAll() {
    _manager->cancelAllScheduled();
    _manager->dismissAllDisplayed();
}

void MobileNotificationManager::onFirstFrame() {
    // The initializing test keeps a setup already begun by a focus event from being started twice.
    if (_manager && !_manager->initialized() && !_manager->initializing())
        InitChannels();
}

void MobileNotificationManager::onApplicationFocus(bool focused) {
    if (!focused || !_manager)
        return;
    if (!_manager->initialized()) {
        if (!_manager->initializing())
            InitChannels();
        // No clearing is needed here, because InitChannels ends with ClearAll itself.
        return;
    }
    ClearAll();
}

void MobileNotificationManager::onApplicationPause(bool paused) {
    if (!_manager)
        return;
    if (paused) {
        engine::Log::info("RegisterNotification");
        RegisterNotification();
    } else if (_manager->initialized()) {
        engine::Log::info("CancelAllNotifications");
        ClearAll();
    }
}

void MobileNotificationManager::onApplicationQuit() {
    if (!_manager)
        return;
    // A pause just before quitting may have scheduled the same reminders already; without this
    // they would be delivered twice.
    _manager->cancelAllScheduled();
    RegisterNotification();
}

void MobileNotificationManager::SendNotification(const std::string& title, const std::string& body,
                                                 std::chrono::system_clock::time_point deliveryTime,
                                                 NotificationChannel channelId,
                                                 std::optional<int> badgeNumber, bool reschedule,
                                                 const std::string& smallIcon,
                                                 const std::string& largeIcon) {
    if (!_manager)
        return;
    auto n = _manager->createNotification();
    if (!n)
        return;
    n->title = title;
    n->body = body;
    n->deliveryTime = deliveryTime;
    n->smallIcon = smallIcon;
    n->largeIcon = largeIcon;
    // The channel is chosen through the group field, by name.
    n->group = NotificationChannelName(channelId);
    if (badgeNumber)
        n->badgeNumber = badgeNumber;
    engine::Log::info("ScheduleNotification {}", body);
    services::PendingNotification* pending = _manager->schedule(*n);
    // schedule can return null, and the reschedule flag needs the id of a scheduled notification.
    if (pending && reschedule)
        _manager->setReschedule(pending->id, true);
}

// Seconds until the free-spin reminder. With 600 seconds of cooldown left it returns 600; at zero
// or below the spin is already free, and kSpinAvailableWait is used instead of a moment that has
// passed.
std::int64_t MobileNotificationManager::FreeSpinWait() {
    const std::int64_t wait = Config::lastSpinFree + kSpinCooldown - Config::GetTimeStamp();
    return wait > 0 ? wait : kSpinAvailableWait;
}

void MobileNotificationManager::RegisterNotification() {
    engine::WallClock& clock = engine::wallClock();
    const auto now = clock.now();
    const std::tm local = clock.toLocal(now);
    // At 14:00 this is 50400. The 11:30 slot is 41400, so today's is skipped below, while 19:00 is
    // 68400 and is still scheduled.
    const int secondsInDay = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    engine::Log::info("currentSecondInDay {}", secondsInDay);

    for (int d = 0; d < dayLoop; ++d) {
        for (const engine::Vector2& time : hourNotification) {
            // An empty list has no valid index to draw. Only the daily reminders are lost; the
            // spin reminder after the loops still goes out.
            if (notificationContents.empty())
                break;
            // The game's own generator: leaving the app must not move the seeded one play uses.
            const NotificationContent& content = notificationContents[static_cast<std::size_t>(
                Config::EasyRandom(0, static_cast<int>(notificationContents.size())))];
            const int hour = static_cast<int>(time.x);
            const int minute = static_cast<int>(time.y);
            if (d == 0 && hour * 3600 + minute * 60 - secondsInDay <= 0)
                continue;
            // Today's date plus d days at that time on the local clock, whatever offset from
            // UTC the clock has on that day.
            std::tm at = local;
            // May run past the end of the month: 30 April plus 2 gives day 32. This relies on
            // fromLocal carrying it into May, as mktime does.
            at.tm_mday += d;
            at.tm_hour = hour;
            at.tm_min = minute;
            at.tm_sec = 0;
            // A negative value leaves the conversion to work out daylight saving for that date.
            // Keeping today's flag could shift reminders by an hour after a clock change.
            at.tm_isdst = -1;
            engine::Log::info("SendNotification day {},{},{}", d, time.x, time.y);
            SendNotification(content.title, content.body, clock.fromLocal(at),
                             NotificationChannel::DefaultChannel, std::nullopt, false,
                             APP_ICON_SMALL, APP_ICON_LARGE);
        }
    }
    // Sent once per call, outside the day loop, and measured from the same now as the daily slots.
    SendNotification(kSpinTitle, kSpinBody, now + std::chrono::seconds(FreeSpinWait()),
                     NotificationChannel::SpinFree, std::nullopt, false, APP_ICON_SMALL,
                     APP_ICON_LARGE);
}

}  // namespace Core::Scripts::Mobile_Notification
