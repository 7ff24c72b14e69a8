#pragma once

#include <string>
#include <string_view>

#include "kit/events/event_bus.hpp"

namespace kit {

// Sent at level start with the scene's name, for a display that wants it.
struct LevelNameEvent {
    std::string levelName;

    static void trigger(std::string_view levelName) {
        EventBus::broadcast(LevelNameEvent{std::string(levelName)});
    }
};

}  // namespace kit
