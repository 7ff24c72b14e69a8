#pragma once

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "kit/events/event_bus.hpp"

namespace kit {

// Sent at each completed pick. Both handles read empty once their objects are gone, so a
// listener that keeps the event cannot dangle.
struct PickableItemEvent {
    engine::Ref<engine::GameObject> item;
    engine::Ref<engine::GameObject> picker;

    static void trigger(engine::GameObject* item, engine::GameObject* picker) {
        EventBus::broadcast(PickableItemEvent{item, picker});
    }
};

}  // namespace kit
