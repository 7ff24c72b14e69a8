#pragma once

#include "kit/events/event_bus.hpp"
#include "kit/items/kill_on_touch.hpp"
#include "tests/engine/process_state.hpp"

namespace kit::test {

// The engine's process-wide state and the kit's: no listeners on the bus, no route for kills.
// The kit defines no layers; fixtures that need the kit's names call SandboxLayers.
inline void resetProcessState() {
    engine::test::resetProcessState();
    EventBus::clear();
    KillOnTouch::setRoute({});
}

}  // namespace kit::test
