/*
 * Turns the lever's position into on and off calls on an ItemFan. The first frame takes fanOn from
 * the fan and poses the lever to match; after that each update polls the lever, compares it with
 * fanOn and acts only on a difference.
 */
#include "game/objects/toggle_fan_switch.hpp"

#include "engine/core/game_object.hpp"
#include "engine/util/log.hpp"
#include "game/objects/item_fan.hpp"

namespace game {

void ToggleFanSwitch::describe(engine::TypeBuilder<ToggleFanSwitch>& t) {
    describeLever(t);
    t.field("switchIndicator", &ToggleFanSwitch::switchIndicator, "spins while the fan runs")
        .field("fan", &ToggleFanSwitch::fan, "the ItemFan it switches")
        .field("fanOn", &ToggleFanSwitch::fanOn, "the fan is on (from the fan's defaultOn)");
}

void ToggleFanSwitch::onFirstFrame() {
    const ItemFan* f = fan.tryGet();
    fanOn = f && f->defaultOn;
    // With fromRight at 1, a fan that starts on puts the lever at -40 degrees and one that starts
    // off at 40; a fromRight of -1 swaps the two.
    if (engine::Transform* lever = transformToggle.tryGet())
        lever->setLocalEulerAngles({0.0f, 0.0f, fromRight * (fanOn ? -kRestAngle : kRestAngle)});
}

void ToggleFanSwitch::onUpdate() {
    const bool on = On(Poll());
    if (fanOn) {
        if (engine::Transform* indicator = switchIndicator.tryGet()) {
            engine::Vector3 e = indicator->localEulerAngles();
            // A fixed step per frame, not scaled by time: at 60 frames a second, -5 degrees makes
            // 300 degrees a second.
            e.z += kIndicatorDegreesPerFrame;
            indicator->setLocalEulerAngles(e);
        }
    }
    ItemFan* f = fan.tryGet();
    if (on && !fanOn) {
        fanOn = true;
        if (f)
            f->ToggleFanSwitch(true);
    } else if (!on && fanOn && f && f->canTurnOff) {
        fanOn = false;
        f->ToggleFanSwitch(false);
    } else {
        // Reached while lever and fan agree, or when the fan may not be turned off; returning
        // keeps the sound and log to real changes.
        return;
    }
    PlaySound();
    engine::Log::debug("ToggleFanSwitch '{}': fan {}", gameObject()->name(), fanOn ? "on" : "off");
}

}  // namespace game
