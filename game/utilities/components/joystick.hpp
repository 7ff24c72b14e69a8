#pragma once

#include <functional>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/vector2.hpp"
#include "engine/math/vector3.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/ui/pointer_event_data.hpp"
#include "engine/ui/rect_transform.hpp"

namespace Utilities::Components {

// An on-screen stick: dragging its knob (`thumb`) up to `radius` canvas units from the centre
// sets `position`, which onDragging gets every physics step while it is off centre. With a radius
// above 2 `position` lies within the unit circle; smaller radii scale it by
// clamp((1 - radius) / (2 - radius), 0, 1), so a radius between 1 and 2 reports nothing.
class Joystick : public engine::Component,
                 public engine::DragHandler,
                 public engine::EndDragHandler {
public:
    Joystick() = default;
    Joystick(const Joystick& other)
        : engine::Component(other), thumb(other.thumb), radius(other.radius) {}
    static void describe(engine::TypeBuilder<Joystick>& t);

    std::function<void()> onDragBegin = [] {};
    // Every physics step while off centre, with (position, 0). (onDrag is the engine's own drag
    // event, so the callback goes by another name.)
    std::function<void(engine::Vector3)> onDragging = [](engine::Vector3) {};
    std::function<void()> onDragEnd = [] {};
    engine::Ref<engine::RectTransform> thumb;
    float radius = 50.0f;
    engine::Vector2 position;

    void onDrag(engine::PointerEventData& data) override;
    void onEndDrag(engine::PointerEventData& data) override;
    void onPhysicsStep() override;
};

}  // namespace Utilities::Components
