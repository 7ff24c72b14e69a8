/*
 * Turns a pointer drag into a stick deflection. onDrag takes the pointer's offset from this
 * rectangle's centre, moves the knob and stores `position`. onPhysicsStep passes that value on at
 * its own rate, and onEndDrag recentres both.
 */
#include "game/utilities/components/joystick.hpp"

#include <algorithm>
#include <optional>

#include "engine/core/game_object.hpp"
#include "engine/ui/canvas.hpp"

namespace Utilities::Components {

void Joystick::describe(engine::TypeBuilder<Joystick>& t) {
    t.field("thumb", &Joystick::thumb).field("radius", &Joystick::radius, "canvas units");
}

void Joystick::onDrag(engine::PointerEventData& data) {
    engine::RectTransform& area = engine::RectTransform::of(*gameObject());
    auto* canvas = gameObject()->getComponentInParent<engine::Canvas>();
    if (!canvas)
        return;
    std::optional<engine::Vector3> world = canvas->screenToWorld(data.position);
    if (!world)
        return;
    area.refreshChain();
    // Measured afresh from the pointer each time, so holding the knob at the rim builds up no
    // drift.
    engine::Vector2 offset = area.worldToLocal(*world) - area.rect().center();
    if (const float m = offset.magnitude(); m > radius && m > 0.0f)
        offset = offset * (radius / m);
    if (engine::RectTransform* t = thumb.tryGet())
        t->setAnchoredPosition(offset);
    // At radius 50 this is -49 / -48, clamped to 1, and an offset of 25 gives 0.5.
    const float scale = std::clamp((1.0f - radius) / (2.0f - radius), 0.0f, 1.0f);
    position = radius != 0.0f ? offset * (scale / radius) : engine::Vector2{};
}

void Joystick::onEndDrag(engine::PointerEventData& /*data*/) {
    // Cleared before the callback, which therefore already reads a centred stick.
    position = {};
    if (engine::RectTransform* t = thumb.tryGet())
        t->setAnchoredPosition({0, 0});
    if (onDragEnd)
        onDragEnd();
}

void Joystick::onPhysicsStep() {
    if (position.x * position.x + position.y * position.y >= 1e-10f && onDragging)
        onDragging({position.x, position.y, 0.0f});
}

}  // namespace Utilities::Components
