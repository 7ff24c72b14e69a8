#pragma once

#include <cstdint>

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/vector2.hpp"
#include "engine/math/vector3.hpp"

namespace engine {

class Camera;

// One pointer (the mouse, a finger or a scripted tap) as the event system tracks it. Screen
// positions are logical pixels, origin bottom-left, y up.
struct PointerEventData {
    std::int64_t pointerId = 0;
    Vector2 position;
    Vector2 delta;  // since the previous event of this pointer
    Vector2 pressPosition;
    Vector2 scrollDelta;
    // The camera of the canvas that was pressed (null for overlays) and the world point of the
    // press hit: screen points turn into world points with it.
    Camera* pressEventCamera = nullptr;
    Vector3 pointerPressWorldPosition;
    // The object under the pointer now, and the one the press went to (its down handler or,
    // failing that, its click handler); the object that receives drag events.
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;
    bool pressed = false;
    bool dragging = false;
    // A click needs the release over the pressed object with no drag begun in between.
    bool eligibleForClick = false;
    // A handler may mark the event used; the system does not look at it.
    bool used = false;
};

// Directions of keyboard and pad navigation.
enum class MoveDirection { Left, Up, Right, Down, None };

// Interfaces a component implements to receive UI events. Events go to the nearest object, the
// pointed one or an ancestor, with an enabled component implementing the interface; every such
// component on that object receives it.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(PointerEventData& data) = 0;
};
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(PointerEventData& data) = 0;
};
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(PointerEventData& data) = 0;
};
class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void onPointerEnter(PointerEventData& data) = 0;
};
class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void onPointerExit(PointerEventData& data) = 0;
};
class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void onBeginDrag(PointerEventData& data) = 0;
};
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void onDrag(PointerEventData& data) = 0;
};
class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void onEndDrag(PointerEventData& data) = 0;
};
class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void onScroll(PointerEventData& data) = 0;
};
class SelectHandler {
public:
    virtual ~SelectHandler() = default;
    virtual void onSelect() = 0;
};
class DeselectHandler {
public:
    virtual ~DeselectHandler() = default;
    virtual void onDeselect() = 0;
};
class MoveHandler {
public:
    virtual ~MoveHandler() = default;
    virtual void onMove(MoveDirection direction) = 0;
};
class SubmitHandler {
public:
    virtual ~SubmitHandler() = default;
    virtual void onSubmit() = 0;
};

}  // namespace engine
