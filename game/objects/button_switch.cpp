/*
 * Slides the object between two local positions, upLocal and downLocal, in kSeconds; it keeps no
 * pressed state, so a caller that needs one press per touch has to count for itself.
 */
#include "game/objects/button_switch.hpp"

#include "engine/core/game_object.hpp"
#include "engine/types/type_builder.hpp"
#include "packages/tween/tweens.hpp"

namespace game {

void ButtonSwitch::describe(engine::TypeBuilder<ButtonSwitch>& t) {
    t.field("upLocal", &ButtonSwitch::upLocal, "local position released")
        .field("downLocal", &ButtonSwitch::downLocal, "local position pressed")
        .method("Up", &ButtonSwitch::Up)
        .method("Down", &ButtonSwitch::Down);
}

void ButtonSwitch::Up() {
    tween::moveLocal(transform(), upLocal, kSeconds);
}

void ButtonSwitch::Down() {
    tween::moveLocal(transform(), downLocal, kSeconds);
}

}  // namespace game
