/*
 * Sends a path platform to its end or its start as the lever is tipped. moveToEnd remembers the
 * last order given, so the platform is called only when the polled lever differs from it.
 */
#include "game/objects/toggle_switch.hpp"

#include "engine/core/game_object.hpp"
#include "engine/util/log.hpp"
#include "kit/platforms/path_moving_platform.hpp"

namespace game {

void ToggleSwitch::describe(engine::TypeBuilder<ToggleSwitch>& t) {
    describeLever(t);
    t.field("movingPlatform", &ToggleSwitch::movingPlatform, "the path platform it drives")
        .field("moveToEnd", &ToggleSwitch::moveToEnd, "the platform was sent to its end");
}

void ToggleSwitch::onUpdate() {
    const bool on = On(Poll());
    if (on == moveToEnd)
        return;
    // Updated even with no platform set; otherwise the difference would remain and the sound would
    // play again every frame.
    moveToEnd = on;
    if (kit::PathMovingPlatform* p = movingPlatform.tryGet()) {
        if (on)
            p->moveTowardsEnd();
        else
            p->moveTowardsStart();
    }
    PlaySound();
    engine::Log::debug("ToggleSwitch '{}': sends the platform to its {}", gameObject()->name(),
                       on ? "end" : "start");
}

}  // namespace game
