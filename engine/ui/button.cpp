/*
 * Sends clicks and submits through one press, so both pass the same state checks before onClick_
 * fires.
 */
#include "engine/ui/button.hpp"

namespace engine {

void Button::describe(TypeBuilder<Button>&) {}

void Button::press() {
    if (!isActiveAndEnabled() || !isInteractable())
        return;
    onClick_.invoke();
}

void Button::onPointerClick(PointerEventData&) {
    press();
}

void Button::onSubmit() {
    press();
}

}  // namespace engine
