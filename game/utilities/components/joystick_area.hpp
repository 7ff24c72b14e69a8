#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/pointer_event_data.hpp"
#include "game/utilities/components/joystick.hpp"

namespace Utilities::Components {

// A touch area that brings its joystick to the finger: the stick appears where the finger goes
// down (on a screen canvas; a world-space canvas leaves it in place), the drag steers it, and
// with autoHideJoystick it is shown only while the finger is down.
class JoystickArea : public engine::Component,
                     public engine::PointerDownHandler,
                     public engine::PointerUpHandler,
                     public engine::BeginDragHandler,
                     public engine::DragHandler,
                     public engine::EndDragHandler {
public:
    JoystickArea() = default;
    JoystickArea(const JoystickArea&) = default;
    static void describe(engine::TypeBuilder<JoystickArea>& t);

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<Joystick> joystick;
    bool autoHideJoystick = true;

    void SetCanvas(engine::Canvas* pSanvas) { canvas = pSanvas; }

    void onFirstFrame() override;
    void onPointerDown(engine::PointerEventData& data) override;
    void onPointerUp(engine::PointerEventData& data) override;
    void onBeginDrag(engine::PointerEventData& data) override;
    void onDrag(engine::PointerEventData& data) override;
    void onEndDrag(engine::PointerEventData& data) override;

private:
    void PlaceUnderFinger(const engine::PointerEventData& data);
};

}  // namespace Utilities::Components
