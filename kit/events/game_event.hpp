#pragma once

#include <string>
#include <string_view>

#include "kit/events/event_bus.hpp"

namespace kit {

// A named event of the game's own ("Save", ...).
struct GameEvent {
    std::string name;

    static void trigger(std::string_view name) {
        EventBus::broadcast(GameEvent{std::string(name)});
    }
};

}  // namespace kit
