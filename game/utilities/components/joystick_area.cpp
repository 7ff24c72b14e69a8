/*
 * Passes touches on an area to a separate joystick object. A press places the stick, drag events
 * are handed on to it, and the release places it once more before any hiding. The joystick
 * reference is looked up on each event, so without a joystick the handlers do nothing.
 */
#include "game/utilities/components/joystick_area.hpp"

#include "engine/core/game_object.hpp"

namespace Utilities::Components {

void JoystickArea::describe(engine::TypeBuilder<JoystickArea>& t) {
    t.field("canvas", &JoystickArea::canvas)
        .field("joystick", &JoystickArea::joystick)
        .field("autoHideJoystick", &JoystickArea::autoHideJoystick);
}

void JoystickArea::onFirstFrame() {
    if (Joystick* j = joystick.tryGet(); j && autoHideJoystick)
        j->gameObject()->setActive(false);
}

void JoystickArea::PlaceUnderFinger(const engine::PointerEventData& data) {
    Joystick* j = joystick.tryGet();
    engine::Canvas* c = canvas.tryGet();
    if (!j || !c)
        return;
    engine::Transform& t = j->gameObject()->transform();
    switch (c->renderMode()) {
        case engine::Canvas::RenderMode::ScreenSpaceOverlay:
            // The screen position is used directly as the world position, on the z = 0 plane.
            t.setPosition({data.position.x, data.position.y, 0.0f});
            break;
        case engine::Canvas::RenderMode::ScreenSpaceCamera:
            // Uses the press point, so the placing on release does not follow the finger to where
            // it lifted.
            t.setPosition(data.pointerPressWorldPosition);
            break;
        case engine::Canvas::RenderMode::WorldSpace:
            break;
    }
}

void JoystickArea::onPointerDown(engine::PointerEventData& data) {
    Joystick* j = joystick.tryGet();
    if (j && autoHideJoystick)
        j->gameObject()->setActive(true);
    PlaceUnderFinger(data);
}

void JoystickArea::onPointerUp(engine::PointerEventData& data) {
    PlaceUnderFinger(data);
    if (Joystick* j = joystick.tryGet(); j && autoHideJoystick)
        j->gameObject()->setActive(false);
}

void JoystickArea::onBeginDrag(engine::PointerEventData& /*data*/) {
    // Joystick handles no begin-drag event itself, so its onDragBegin is raised from here.
    if (Joystick* j = joystick.tryGet(); j && j->onDragBegin)
        j->onDragBegin();
}

void JoystickArea::onDrag(engine::PointerEventData& data) {
    if (Joystick* j = joystick.tryGet())
        j->onDrag(data);
}

void JoystickArea::onEndDrag(engine::PointerEventData& data) {
    if (Joystick* j = joystick.tryGet())
        j->onEndDrag(data);
}

}  // namespace Utilities::Components
