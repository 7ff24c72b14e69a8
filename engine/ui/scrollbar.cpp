/*
 * Turns pointer presses and drags into a value between 0 and 1 and shows it by moving the handle's
 * anchors within its parent. A pointer position passes through pointerInTrack into track units,
 * onDrag converts it to a value, and set clamps, snaps and stores that before the handle is laid
 * out and listeners are told. A press has to come before a drag, because it records the grab
 * offset that onDrag subtracts.
 */
#include "engine/ui/scrollbar.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

Scrollbar::Scrollbar(const Scrollbar& o)
    : Selectable(o),
      BeginDragHandler(o),
      DragHandler(o),
      handle_(o.handle_),
      direction_(o.direction_),
      value_(o.value_),
      size_(o.size_),
      steps_(o.steps_) {}

void Scrollbar::describe(TypeBuilder<Scrollbar>& t) {
    t.field("handleRect", &Scrollbar::handle_)
        .enumField("direction", &Scrollbar::direction_,
                   {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"})
        .field("value", &Scrollbar::value_, "0..1")
        .field("size", &Scrollbar::size_, "0..1, the handle's share")
        .field("numberOfSteps", &Scrollbar::steps_, "0 or 1: continuous");
}

void Scrollbar::onEnable() {
    Selectable::onEnable();
    updateVisuals();
}

int Scrollbar::axis() const {
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

bool Scrollbar::reversed() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

RectTransform* Scrollbar::handleRect() const {
    return handle_.tryGet();
}

void Scrollbar::setHandleRect(RectTransform* r) {
    handle_ = r;
    updateVisuals();
}

void Scrollbar::setDirection(Direction d) {
    direction_ = d;
    updateVisuals();
}

void Scrollbar::setSize(float s) {
    size_ = std::clamp(s, 0.0f, 1.0f);
    updateVisuals();
}

void Scrollbar::set(float v, bool notify) {
    v = std::clamp(v, 0.0f, 1.0f);
    // Snaps to steps_ evenly spaced stops, both ends included: with 5 steps, 0.3 becomes
    // round(1.2) / 4 = 0.25.
    if (steps_ > 1)
        v = std::round(v * static_cast<float>(steps_ - 1)) / static_cast<float>(steps_ - 1);
    // Compared after snapping, so a drag within one step neither moves the handle nor fires the
    // event.
    if (v == value_)
        return;
    value_ = v;
    updateVisuals();
    if (notify)
        onValueChanged_.invoke(value_);
}

void Scrollbar::updateVisuals() {
    RectTransform* h = handle_.tryGet();
    if (!h)
        return;
    // The value spans only the part of the track the handle leaves free, which keeps the handle
    // inside: value 0.25 with size 0.2 covers 0.2 to 0.4, or 0.6 to 0.8 when reversed.
    float start = value_ * (1.0f - size_);
    if (reversed())
        start = 1.0f - start - size_;
    Vector2 amin{0, 0}, amax{1, 1};
    if (axis() == 0) {
        amin.x = start;
        amax.x = start + size_;
    } else {
        amin.y = start;
        amax.y = start + size_;
    }
    h->setAnchors(amin, amax);
}

bool Scrollbar::pointerInTrack(const PointerEventData& data, Vector2& local) const {
    RectTransform* h = handle_.tryGet();
    RectTransform* track = h ? h->parentRect() : nullptr;
    Canvas* canvas = gameObject()->getComponentInParent<Canvas>();
    if (!track || !canvas)
        return false;
    std::optional<Vector3> world = canvas->rootCanvas()->screenToWorld(data.position);
    if (!world)
        return false;
    local = track->worldToLocal(*world);
    return true;
}

void Scrollbar::onPointerDown(PointerEventData& data) {
    Selectable::onPointerDown(data);
    if (!isInteractable())
        return;
    RectTransform* h = handle_.tryGet();
    Vector2 local;
    if (!h || !pointerInTrack(data, local))
        return;
    // Grabbing the handle keeps the grab point; pressing the track centres the handle there.
    Rect hr = h->rect();
    Vector2 inHandle = h->worldToLocal(h->parentRect()->transform().transformPoint(local));
    grabOffset_ = hr.contains(inHandle) ? inHandle - hr.center() : Vector2{};
    onDrag(data);
}

void Scrollbar::onBeginDrag(PointerEventData&) {}

void Scrollbar::onDrag(PointerEventData& data) {
    if (!isInteractable())
        return;
    RectTransform* h = handle_.tryGet();
    Vector2 local;
    if (!h || !pointerInTrack(data, local))
        return;
    Rect track = h->parentRect()->rect();
    int a = axis();
    float length = a == 0 ? track.width : track.height;
    float handleLength = length * size_;
    float free = length - handleLength;
    // A handle as long as the track has nowhere to go, and stopping here avoids a division by
    // zero.
    if (free <= 0)
        return;
    // The near edge of the handle, half its length back from the centre. On a track 200 long with
    // size 0.2 the handle takes 40 and leaves 160, so a pointer 100 in with no grab offset gives
    // 80 / 160 = 0.5.
    float p = (a == 0 ? local.x - track.x - grabOffset_.x : local.y - track.y - grabOffset_.y) -
              handleLength * 0.5f;
    float v = p / free;
    setValue(reversed() ? 1.0f - v : v);
}

}  // namespace engine
