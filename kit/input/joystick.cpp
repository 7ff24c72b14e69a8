/*
 * Turns one finger's position on a UI area into a stick value for an input manager. A press claims
 * the finger and looks up the manager, drags go through follow and apply, and release sends zero
 * before forgetting the manager.
 */
#include "kit/input/joystick.hpp"

#include "engine/types/type_builder.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

namespace kit {

void Joystick::describe(engine::TypeBuilder<Joystick>& t) {
    t.field("radius", &Joystick::radius_, "canvas units the thumb may travel")
        .field("playerId", &Joystick::playerId_, "input manager it feeds")
        .field("thumb", &Joystick::thumb_, "follows the finger");
}

void Joystick::setThumb(engine::RectTransform* thumb) {
    thumb_ = thumb;
}

void Joystick::onPointerDown(engine::PointerEventData& data) {
    if (steering_)
        return;
    steering_ = true;
    pointer_ = data.pointerId;
    // Looked up once per press, so a player id changed in mid-drag does not leave the old manager
    // without its final zero.
    feeding_ = InputManager::forPlayer(playerId_);
    follow(data.position);
}

void Joystick::onDrag(engine::PointerEventData& data) {
    if (steering_ && data.pointerId == pointer_)
        follow(data.position);
}

void Joystick::onPointerUp(engine::PointerEventData& data) {
    if (steering_ && data.pointerId == pointer_)
        release();
}

void Joystick::onDisable() {
    if (steering_)
        release();
}

void Joystick::follow(engine::Vector2 screen) {
    engine::RectTransform& area = engine::RectTransform::of(*gameObject());
    auto* canvas = gameObject()->getComponentInParent<engine::Canvas>();
    if (!canvas)
        return;
    std::optional<engine::Vector3> world = canvas->screenToWorld(screen);
    if (!world)
        return;
    area.refreshChain();
    // The offset is taken from the rectangle's centre, so the pivot's place does not matter.
    apply(area.worldToLocal(*world) - area.rect().center());
}

void Joystick::apply(engine::Vector2 offset) {
    // With radius 100, an offset of (150, 200) has length 250, is scaled by 0.4 to (60, 80) and is
    // sent as (0.6, 0.8).
    if (float m = offset.magnitude(); m > radius_)
        offset = offset * (radius_ / m);
    if (engine::RectTransform* t = thumb_.tryGet())
        t->setAnchoredPosition(offset);
    value_ = offset * (1.0f / radius_);
    if (InputManager* m = feeding_.tryGet())
        m->setJoystick(value_);
}

void Joystick::release() {
    // Must run before feeding_ is reset, or the zero would not reach the manager.
    apply({});
    steering_ = false;
    feeding_.reset();
}

}  // namespace kit
