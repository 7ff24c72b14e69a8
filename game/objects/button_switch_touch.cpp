/*
 * Turns the touches of several player colliders into a single press and a single release of the
 * linked button.
 */
#include "game/objects/button_switch_touch.hpp"

#include "engine/types/type_builder.hpp"
#include "game/level/marker_support.hpp"
#include "game/objects/button_switch.hpp"

namespace game {

void ButtonSwitchTouch::describe(engine::TypeBuilder<ButtonSwitchTouch>& t) {
    t.field("button", &ButtonSwitchTouch::button, "the button it presses (its own)");
}

void ButtonSwitchTouch::onTriggerEnter2D(engine::Collider2D& other) {
    // The tag is tested first, so other colliders never count. Two player colliders give 1, which
    // presses, then 2, which is ignored.
    if (!TaggedToucher(other, "Player") || ++touching_ > 1)
        return;
    if (ButtonSwitch* b = button.tryGet())
        b->Down();
}

void ButtonSwitchTouch::onTriggerExit2D(engine::Collider2D& other) {
    if (!TaggedToucher(other, "Player") || touching_ == 0 || --touching_ > 0)
        return;
    if (ButtonSwitch* b = button.tryGet())
        b->Up();
}

}  // namespace game
