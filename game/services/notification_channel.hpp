#pragma once

#include <cstdint>

namespace Core::Scripts::Mobile_Notification {

// The member's name is the channel's id on the phone and the notification's group.
enum class NotificationChannel : std::int32_t { DefaultChannel = 0, SpinFree = 1 };

inline const char* NotificationChannelName(NotificationChannel c) {
    return c == NotificationChannel::SpinFree ? "SpinFree" : "DefaultChannel";
}

}  // namespace Core::Scripts::Mobile_Notification
