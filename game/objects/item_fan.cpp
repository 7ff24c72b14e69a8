/*
 * Switches a fan by enabling or disabling its wind collider, blades, hum and effect together. No
 * separate on/off flag is kept: the collider's enabled state is the record, and both the first
 * frame and the switch go through one setter.
 */
#include "game/objects/item_fan.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/util/log.hpp"
#include "game/characters/stickman_audio_source.hpp"

namespace game {

void ItemFan::describe(engine::TypeBuilder<ItemFan>& t) {
    t.field("collider2D", &ItemFan::collider2D, "the wind area")
        .field("animator", &ItemFan::animator, "the blades' animator")
        .field("effect", &ItemFan::effect, "shown while it blows")
        .field("audioSource", &ItemFan::audioSource, "its hum")
        .field("defaultOn", &ItemFan::defaultOn, "blowing from the start")
        .field("canTurnOff", &ItemFan::canTurnOff, "false: once running, a switch cannot stop it")
        .method("ToggleFanSwitch", &ItemFan::ToggleFanSwitch);
}

void ItemFan::onFirstFrame() {
    Set(defaultOn);
    engine::Log::debug("ItemFan '{}': defaultOn {}", gameObject()->name(), defaultOn);
}

bool ItemFan::running() const {
    const engine::BoxCollider2D* area = collider2D.tryGet();
    return area && area->enabled();
}

void ItemFan::ToggleFanSwitch(bool status) {
    engine::Log::debug("ItemFan '{}': switch {}", gameObject()->name(), status);
    // The lock concerns a running fan only: with `canTurnOff` false, a fan that starts off can
    // still be switched on once.
    if (running() && !canTurnOff)
        return;
    Set(status);
}

void ItemFan::Set(bool on) {
    // Parts that are not set are skipped. Without the wind area running() stays false, whatever
    // the other parts do.
    if (auto* area = collider2D.tryGet())
        area->setEnabled(on);
    if (auto* blades = animator.tryGet())
        blades->setEnabled(on);
    if (auto* hum = audioSource.tryGet())
        hum->setEnabled(on);
    if (auto* shown = effect.tryGet())
        shown->setActive(on);
}

}  // namespace game
