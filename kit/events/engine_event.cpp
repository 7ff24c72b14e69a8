/*
 * Turns flow event types into fixed names and sends flow events to their listeners over the shared
 * bus.
 */
#include "kit/events/engine_event.hpp"

#include <utility>

#include "kit/events/event_bus.hpp"

namespace kit {

std::string_view engineEventTypeName(EngineEventType type) {
    switch (type) {
        case EngineEventType::LevelEnd:
            return "LevelEnd";
        case EngineEventType::Pause:
            return "Pause";
        case EngineEventType::UnPause:
            return "UnPause";
        case EngineEventType::TogglePause:
            return "TogglePause";
        case EngineEventType::LoadNextScene:
            return "LoadNextScene";
        case EngineEventType::SwitchPressed:
            return "SwitchPressed";
        case EngineEventType::Respawn:
            return "Respawn";
        case EngineEventType::CharacterSwitch:
            return "CharacterSwitch";
        case EngineEventType::CharacterSwap:
            return "CharacterSwap";
        case EngineEventType::FocusThenBack:
            return "FocusThenBack";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer. With no
    // default case, compilers can warn when a new enumerator lacks a name.
    return "?";
}

void EngineEvent::trigger(EngineEventType type, engine::Ref<Character> originator) {
    // Delivery is synchronous, so the handlers have run before this returns.
    EventBus::broadcast(EngineEvent{type, std::move(originator)});
}

}  // namespace kit
