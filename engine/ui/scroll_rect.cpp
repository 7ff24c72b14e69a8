/*
 * Moves a content rectangle within a viewport in answer to drags, the wheel, scrollbars and
 * leftover speed. The input handlers work out a content position, calculateOffset tells how far
 * that strays from the bounds, and setContentPosition applies the result. The late update then
 * springs, coasts or clamps, samples the drag speed and reports changes. Scrollbars are tied in
 * both ways through the normalised position, with updatingBars_ breaking the loop. Their listeners
 * are attached while the component is active and removed in onDisable.
 */
#include "engine/ui/scroll_rect.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scrollbar.hpp"

namespace engine {
namespace {

float& at(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float at(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Critically damped spring towards target, settling in about smoothTime.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps the division below finite when the time is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // A polynomial approximation of exp(-x), which stays stable for long frames.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // On overshoot the value snaps to the target and stops: going from 0 to 10, an out of 11
    // becomes 10.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = 0.0f;
    }
    return out;
}

}  // namespace

// Listener handles, drag state, speed and the value-changed event are left out of the copy. The
// scrollbar listeners capture the original's this, so the copy has to attach its own when it is
// enabled.
ScrollRect::ScrollRect(const ScrollRect& o)
    : Component(o),
      BeginDragHandler(o),
      DragHandler(o),
      EndDragHandler(o),
      ScrollHandler(o),
      horizontal(o.horizontal),
      vertical(o.vertical),
      movementType(o.movementType),
      elasticity(o.elasticity),
      inertia(o.inertia),
      decelerationRate(o.decelerationRate),
      scrollSensitivity(o.scrollSensitivity),
      content_(o.content_),
      viewport_(o.viewport_),
      hBar_(o.hBar_),
      vBar_(o.vBar_) {}

void ScrollRect::describe(TypeBuilder<ScrollRect>& t) {
    t.field("content", &ScrollRect::content_)
        .field("viewport", &ScrollRect::viewport_, "empty: this object's rectangle")
        .field("horizontalScrollbar", &ScrollRect::hBar_)
        .field("verticalScrollbar", &ScrollRect::vBar_)
        .field("horizontal", &ScrollRect::horizontal)
        .field("vertical", &ScrollRect::vertical)
        .enumField("movementType", &ScrollRect::movementType,
                   {"Unrestricted", "Elastic", "Clamped"})
        .field("elasticity", &ScrollRect::elasticity, "seconds to spring back")
        .field("inertia", &ScrollRect::inertia)
        .field("decelerationRate", &ScrollRect::decelerationRate, "speed kept after a second")
        .field("scrollSensitivity", &ScrollRect::scrollSensitivity);
}

RectTransform* ScrollRect::content() const {
    return content_.tryGet();
}

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.tryGet())
        return v;
    return gameObject() ? gameObject()->getComponent<RectTransform>() : nullptr;
}

Scrollbar* ScrollRect::horizontalScrollbar() const {
    return hBar_.tryGet();
}

Scrollbar* ScrollRect::verticalScrollbar() const {
    return vBar_.tryGet();
}

void ScrollRect::setHorizontalScrollbar(Scrollbar* s) {
    if (Scrollbar* old = hBar_.tryGet())
        old->onValueChanged().removeListener(hBarListener_);
    hBar_ = s;
    hBarListener_ = 0;
    // While inactive only the reference is kept; onEnable comes back through here to attach the
    // listener.
    if (s && isActiveAndEnabled())
        hBarListener_ = s->onValueChanged().addListener([this](float v) {
            if (!updatingBars_)
                setNormalizedOnAxis(v, 0);
        });
    // Forced, so a newly set bar gets its size and value at once even if nothing has scrolled.
    notifyIfChanged(true);
}

void ScrollRect::setVerticalScrollbar(Scrollbar* s) {
    if (Scrollbar* old = vBar_.tryGet())
        old->onValueChanged().removeListener(vBarListener_);
    vBar_ = s;
    vBarListener_ = 0;
    if (s && isActiveAndEnabled())
        vBarListener_ = s->onValueChanged().addListener([this](float v) {
            if (!updatingBars_)
                setNormalizedOnAxis(v, 1);
        });
    notifyIfChanged(true);
}

void ScrollRect::onEnable() {
    // Taken first, so the forced notifications from the two setters below update the bars without
    // reporting a move.
    lastNormalized_ = normalizedPosition();
    // Re-attach to the scrollbars set in content.
    Scrollbar* h = hBar_.tryGet();
    Scrollbar* v = vBar_.tryGet();
    setHorizontalScrollbar(h);
    setVerticalScrollbar(v);
}

void ScrollRect::onDisable() {
    if (Scrollbar* h = hBar_.tryGet())
        h->onValueChanged().removeListener(hBarListener_);
    if (Scrollbar* v = vBar_.tryGet())
        v->onValueChanged().removeListener(vBarListener_);
    hBarListener_ = vBarListener_ = 0;
    dragging_ = false;
    // Clearing the speed keeps the content from coasting on when the component is enabled again.
    velocity_ = {};
}

Rect ScrollRect::viewBounds() const {
    RectTransform* v = viewport();
    return v ? v->rect() : Rect{};
}

// The content's box in the viewport's local units. All four corners go through world space, so
// rotated or scaled content yields the box that encloses it. It is an empty rectangle when the
// content or viewport is missing.
Rect ScrollRect::contentBounds() const {
    RectTransform* c = content_.tryGet();
    RectTransform* v = viewport();
    if (!c || !v)
        return {};
    auto corners = c->worldCorners();
    Vector2 lo = v->worldToLocal(corners[0]), hi = lo;
    for (const Vector3& w : corners) {
        Vector2 p = v->worldToLocal(w);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect::fromMinMax(lo, hi);
}

// The correction that would bring the content back within bounds after moving by delta; zero means
// it already fits or the axis is switched off. With a view of 0 to 100 and content of 10 to 210,
// the result is -10.
Vector2 ScrollRect::calculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted)
        return offset;
    Rect view = viewBounds();
    Rect content = contentBounds();
    const bool on[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
        if (!on[a])
            continue;
        float cmin = at(content.min(), a) + at(delta, a);
        float cmax = at(content.max(), a) + at(delta, a);
        float vmin = at(view.min(), a), vmax = at(view.max(), a);
        float csize = cmax - cmin, vsize = vmax - vmin;
        // Content smaller than the view rests against the top (or left) edge.
        if (csize <= vsize) {
            // Vertically, content of 20 to 60 in a view of 0 to 100 moves up by 40 so that the
            // tops meet.
            float target = a == 0 ? vmin - cmin : vmax - cmax;
            at(offset, a) = target;
            continue;
        }
        if (cmin > vmin)
            at(offset, a) = vmin - cmin;
        else if (cmax < vmax)
            at(offset, a) = vmax - cmax;
    }
    return offset;
}

// Eases an overshoot so it grows ever more slowly and stays below the view size: 100 past the edge
// of a view of 100 shows as about 35.5. The sign is kept.
float ScrollRect::rubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0)
        return 0.0f;
    float s = std::fabs(overStretching);
    return (1.0f - 1.0f / (s * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

void ScrollRect::setContentPosition(Vector2 p) {
    RectTransform* c = content_.tryGet();
    if (!c)
        return;
    Vector2 cur = c->anchoredPosition();
    if (!horizontal)
        p.x = cur.x;
    if (!vertical)
        p.y = cur.y;
    // Skipping an unchanged position saves refreshing the whole content subtree.
    if (p != cur)
        c->setAnchoredPosition(p);
}

// Converts the pointer to the viewport's local units. It does not test whether the point lies
// inside the rectangle; false means there is no viewport, canvas or world point.
bool ScrollRect::pointerInViewport(const PointerEventData& data, Vector2& local) const {
    RectTransform* v = viewport();
    Canvas* canvas = gameObject()->getComponentInParent<Canvas>();
    if (!v || !canvas)
        return false;
    std::optional<Vector3> world = canvas->rootCanvas()->screenToWorld(data.position);
    if (!world)
        return false;
    local = v->worldToLocal(*world);
    return true;
}

void ScrollRect::onBeginDrag(PointerEventData& data) {
    RectTransform* c = content_.tryGet();
    if (!c || !isActiveAndEnabled() || !pointerInViewport(data, pointerStart_))
        return;
    // Both start points stay fixed for the whole drag, and onDrag measures from them.
    contentStart_ = c->anchoredPosition();
    dragging_ = true;
    velocity_ = {};
}

void ScrollRect::onDrag(PointerEventData& data) {
    RectTransform* c = content_.tryGet();
    Vector2 local;
    if (!dragging_ || !c || !pointerInViewport(data, local))
        return;
    // Measured from the start of the drag, not added up per event, so clamping or easing in one
    // event does not build up in the next.
    Vector2 position = contentStart_ + (local - pointerStart_);
    Vector2 offset = calculateOffset(position - c->anchoredPosition());
    position += offset;
    // The position now sits on the edge, and the eased overshoot is put back. An offset of -100 in
    // a view of 100 ends about 35.5 past the edge.
    if (movementType == MovementType::Elastic) {
        Rect view = viewBounds();
        for (int a = 0; a < 2; ++a) {
            if (at(offset, a) != 0.0f)
                at(position, a) -= rubberDelta(at(offset, a), at(view.size(), a));
        }
    }
    setContentPosition(position);
}

void ScrollRect::onEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::onScroll(PointerEventData& data) {
    RectTransform* c = content_.tryGet();
    if (!c || !isActiveAndEnabled())
        return;
    Vector2 delta = data.scrollDelta;
    // A plain wheel scrolls whichever single axis the view has.
    if (vertical && !horizontal && std::fabs(delta.x) > std::fabs(delta.y))
        delta = {0.0f, delta.x};
    if (horizontal && !vertical && std::fabs(delta.y) > std::fabs(delta.x))
        delta = {delta.y, 0.0f};
    // Wheel up shows what is above: the content moves down.
    Vector2 position = c->anchoredPosition() + Vector2{delta.x, -delta.y} * scrollSensitivity;
    // Only clamped content is corrected here; elastic content may overshoot and is sprung back by
    // onLateUpdate.
    if (movementType == MovementType::Clamped)
        position += calculateOffset(position - c->anchoredPosition());
    setContentPosition(position);
    notifyIfChanged(false);
}

void ScrollRect::onLateUpdate() {
    RectTransform* c = content_.tryGet();
    if (!c)
        return;
    const float dt = Time::unscaledDeltaTime();
    Vector2 offset = calculateOffset({});
    // A drag owns the position, so spring and inertia wait until it ends.
    if (!dragging_ && dt > 0 && (offset != Vector2::zero() || velocity_ != Vector2::zero())) {
        Vector2 position = c->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            float& v = at(velocity_, a);
            // Beyond the edge the spring takes over this axis, starting from the speed the content
            // already had.
            if (movementType == MovementType::Elastic && at(offset, a) != 0.0f) {
                float p = at(position, a);
                at(position, a) = smoothDamp(p, p + at(offset, a), v, elasticity, dt);
                if (std::fabs(v) < kStopSpeed)
                    v = 0.0f;
            } else if (inertia) {
                // The power makes the slowing independent of frame rate: a rate of 0.25 over half
                // a second halves the speed. The cut-off below brings it to exactly zero, which a
                // decay alone would only approach.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < kStopSpeed)
                    v = 0.0f;
                at(position, a) += v * dt;
            } else {
                v = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) {
            Vector2 off = calculateOffset(position - c->anchoredPosition());
            position += off;
            for (int a = 0; a < 2; ++a) {
                // Hitting an edge ends the coasting on that axis only.
                if (at(off, a) != 0.0f)
                    at(velocity_, a) = 0.0f;
            }
        }
        setContentPosition(position);
    }
    // Samples the drag speed for the coasting after release. A frame of 0.02 s moves the stored
    // speed 20% of the way to the new one, which smooths jitter; havePrev_ skips the first frame,
    // when there is no earlier position.
    if (dragging_ && inertia && dt > 0 && havePrev_) {
        Vector2 fresh = (c->anchoredPosition() - prevPosition_) / dt;
        velocity_ = Vector2::lerp(velocity_, fresh, std::min(1.0f, dt * 10.0f));
    }
    prevPosition_ = c->anchoredPosition();
    havePrev_ = true;
    // onDrag does not notify, so its moves are reported here, as are size changes made elsewhere.
    notifyIfChanged(false);
}

// 0 means the left or bottom edges meet, 1 the right or top. Content 300 wide starting 50 left of
// a view of 100 hides 200, giving 0.25. An axis with nothing hidden stays 0, and an overshoot goes
// outside 0 to 1.
Vector2 ScrollRect::normalizedPosition() const {
    Rect view = viewBounds();
    Rect content = contentBounds();
    Vector2 out;
    for (int a = 0; a < 2; ++a) {
        float hidden = at(content.size(), a) - at(view.size(), a);
        if (hidden <= 0.0f)
            continue;
        at(out, a) = (at(view.min(), a) - at(content.min(), a)) / hidden;
    }
    return out;
}

void ScrollRect::setNormalizedPosition(Vector2 p) {
    setNormalizedOnAxis(p.x, 0);
    setNormalizedOnAxis(p.y, 1);
}

void ScrollRect::setNormalizedOnAxis(float value, int axis) {
    RectTransform* c = content_.tryGet();
    if (!c)
        return;
    Rect view = viewBounds();
    Rect content = contentBounds();
    float hidden = at(content.size(), axis) - at(view.size(), axis);
    if (hidden <= 0.0f)
        return;
    // Inverse of normalizedPosition: 0.25 with 200 hidden puts the content's low edge 50 below the
    // view's. The value is not clamped.
    float wantMin = at(view.min(), axis) - value * hidden;
    float delta = wantMin - at(content.min(), axis);
    if (std::fabs(delta) < 1e-4f)
        return;
    Vector2 p = c->anchoredPosition();
    at(p, axis) += delta;
    c->setAnchoredPosition(p);
    at(velocity_, axis) = 0.0f;
    // Moves the sampling point along, so a jump during a drag is not taken for speed.
    prevPosition_ = c->anchoredPosition();
    notifyIfChanged(false);
}

void ScrollRect::updateScrollbars() {
    Rect view = viewBounds();
    Rect content = contentBounds();
    Vector2 n = normalizedPosition();
    // Setting a bar's value can call our own listener, which must not scroll the content in
    // return.
    updatingBars_ = true;
    Scrollbar* bars[2] = {hBar_.tryGet(), vBar_.tryGet()};
    for (int a = 0; a < 2; ++a) {
        Scrollbar* b = bars[a];
        if (!b)
            continue;
        float csize = at(content.size(), a);
        float vsize = at(view.size(), a);
        // A view of 100 over content of 400 gives a handle of 0.25; content without size gives a
        // full one.
        b->setSize(csize > 0 ? std::clamp(vsize / csize, 0.0f, 1.0f) : 1.0f);
        b->setValue(at(n, a));
    }
    updatingBars_ = false;
}

void ScrollRect::notifyIfChanged(bool force) {
    Vector2 n = normalizedPosition();
    Rect view = viewBounds();
    Rect content = contentBounds();
    // The content's position is already covered by n, so only its size is compared.
    bool changed = force || n != lastNormalized_ || !(view == lastView_) ||
                   !(content.size() == lastContent_.size());
    if (!changed)
        return;
    bool moved = n != lastNormalized_;
    // Stored before any callback runs, so a listener that scrolls again is compared with the
    // current state.
    lastNormalized_ = n;
    lastView_ = view;
    lastContent_ = content;
    updateScrollbars();
    // A change of size alone updates the bars but does not invoke the event.
    if (moved)
        onValueChanged_.invoke(n);
}

}  // namespace engine
