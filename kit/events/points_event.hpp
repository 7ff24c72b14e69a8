#pragma once

#include "kit/events/event_bus.hpp"

namespace kit {

enum class PointsMethod { Add, Set };

// Asks whoever keeps the score to add to it or to set it.
struct PointsEvent {
    PointsMethod method = PointsMethod::Add;
    int points = 0;

    static void trigger(PointsMethod method, int points) {
        EventBus::broadcast(PointsEvent{method, points});
    }
};

}  // namespace kit
