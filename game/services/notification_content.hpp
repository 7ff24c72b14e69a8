#pragma once

#include <string>

namespace Core::Scripts::Mobile_Notification {

// One reminder text of the daily pool.
struct NotificationContent {
    std::string title;
    std::string body;
};

}  // namespace Core::Scripts::Mobile_Notification
