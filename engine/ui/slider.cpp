/*
 * Keeps a value within a range and converts between it, a 0 to 1 fraction, and the anchors of the
 * fill and handle. Pointer input becomes a fraction of the parent area and navigation keys become
 * steps, and both end in set, which clamps, rounds, stores, redraws and then notifies. The
 * direction affects only the conversions at the edges, in drawing and input, so the stored value
 * never depends on it.
 */
#include "engine/ui/slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

// Listeners are not carried over; the copy starts with an empty event.
Slider::Slider(const Slider& o)
    : Selectable(o),
      DragHandler(o),
      fill_(o.fill_),
      handle_(o.handle_),
      direction_(o.direction_),
      min_(o.min_),
      max_(o.max_),
      wholeNumbers_(o.wholeNumbers_),
      value_(o.value_) {}

void Slider::describe(TypeBuilder<Slider>& t) {
    t.field("fillRect", &Slider::fill_)
        .field("handleRect", &Slider::handle_)
        .enumField("direction", &Slider::direction_,
                   {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"})
        .field("minValue", &Slider::min_)
        .field("maxValue", &Slider::max_)
        .field("wholeNumbers", &Slider::wholeNumbers_)
        .field("value", &Slider::value_);
}

void Slider::onEnable() {
    Selectable::onEnable();
    set(value_, false);
    updateVisuals();
}

int Slider::axis() const {
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

// The value is fitted to the new range and listeners hear of it if it moves: 0.8 under a new range
// of 0 to 0.5 becomes 0.5 and fires.
void Slider::setRange(float min, float max) {
    min_ = min;
    max_ = max;
    set(value_, true);
    updateVisuals();
}

void Slider::setWholeNumbers(bool w) {
    wholeNumbers_ = w;
    set(value_, true);
}

float Slider::normalizedValue() const {
    // An empty range reads 0 instead of dividing by zero. A range that runs downwards works too,
    // since both signs cancel: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25.
    return max_ == min_ ? 0.0f : std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float n) {
    setValue(min_ + (max_ - min_) * std::clamp(n, 0.0f, 1.0f));
}

void Slider::setDirection(Direction d) {
    direction_ = d;
    updateVisuals();
}

void Slider::setFillRect(RectTransform* r) {
    fill_ = r;
    updateVisuals();
}

void Slider::setHandleRect(RectTransform* r) {
    handle_ = r;
    updateVisuals();
}

void Slider::set(float v, bool notify) {
    // std::clamp requires its low bound not to exceed the high one, so the ends are sorted first.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers_)
        v = std::round(v);
    // Redraws even when the value stands, because the same value sits at another fraction once the
    // range has changed.
    if (v == value_) {
        updateVisuals();
        return;
    }
    value_ = v;
    updateVisuals();
    if (notify)
        onValueChanged_.invoke(value_);
}

void Slider::updateVisuals() {
    float n = normalizedValue();
    int a = axis();
    auto setAxis = [a](Vector2& v, float x) { (a == 0 ? v.x : v.y) = x; };
    if (RectTransform* f = fill_.tryGet()) {
        Vector2 amin{0, 0}, amax{1, 1};
        // The fill grows from the start of the direction: at 0.3 it covers 0 to 0.3, or 0.7 to 1
        // when reversed.
        if (reversed())
            setAxis(amin, 1.0f - n);
        else
            setAxis(amax, n);
        f->setAnchors(amin, amax);
    }
    if (RectTransform* h = handle_.tryGet()) {
        Vector2 amin{0, 0}, amax{1, 1};
        float at = reversed() ? 1.0f - n : n;
        // Both anchors share one point along the axis, so the handle marks a position and does not
        // stretch with the value.
        setAxis(amin, at);
        setAxis(amax, at);
        h->setAnchors(amin, amax);
    }
}

void Slider::updateFromPointer(const PointerEventData& data) {
    // The handle's parent is preferred as the area, and the fill's parent serves when there is no
    // handle; with neither, the pointer changes nothing.
    RectTransform* ref = handle_.tryGet() ? handle_.tryGet() : fill_.tryGet();
    RectTransform* area = ref ? ref->parentRect() : nullptr;
    Canvas* canvas = gameObject()->getComponentInParent<Canvas>();
    if (!area || !canvas)
        return;
    std::optional<Vector3> world = canvas->rootCanvas()->screenToWorld(data.position);
    if (!world)
        return;
    Vector2 local = area->worldToLocal(*world);
    Rect r = area->rect();
    float length = axis() == 0 ? r.width : r.height;
    if (length <= 0)
        return;
    float n = axis() == 0 ? (local.x - r.x) / length : (local.y - r.y) / length;
    // A pointer past either end is clamped by setNormalizedValue, so dragging beyond the area
    // holds the value at its bound.
    setNormalizedValue(reversed() ? 1.0f - n : n);
}

void Slider::onPointerDown(PointerEventData& data) {
    Selectable::onPointerDown(data);
    if (isInteractable())
        updateFromPointer(data);
}

void Slider::onDrag(PointerEventData& data) {
    if (isInteractable())
        updateFromPointer(data);
}

void Slider::onMove(MoveDirection direction) {
    bool along = axis() == 0 ? direction == MoveDirection::Left || direction == MoveDirection::Right
                             : direction == MoveDirection::Up || direction == MoveDirection::Down;
    // Keys across the axis, or on a slider that is not interactable, move the selection instead.
    if (!along || !isInteractable()) {
        Selectable::onMove(direction);
        return;
    }
    bool increase = direction == MoveDirection::Right || direction == MoveDirection::Up;
    // Keeps the key and the handle moving the same way: on a RightToLeft slider, Left raises the
    // value.
    if (reversed())
        increase = !increase;
    float step = wholeNumbers_ ? 1.0f : (max_ - min_) * 0.1f;
    // The clamp in set stops the value at the ends, where a further key press along the axis
    // changes nothing and does not move the selection.
    setValue(value_ + (increase ? step : -step));
}

}  // namespace engine
