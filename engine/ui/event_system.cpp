/*
 * Feeds touches, the mouse, the wheel and navigation controls into per-pointer records, and calls
 * handler components on the UI objects they reach. Each frame processInput hands positions to the
 * press, move, release and scroll functions, which raycast for a target and then look upwards from
 * it for a handler. A record in pointers_ carries hover, press and drag state from press to
 * release, so the order of calls per id matters. Selection is one object shared by presses,
 * navigate and submit. Handlers can change the tree or the selection, which is why objects are
 * held as Ref and looked up again between steps.
 */
#include "engine/ui/event_system.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/screen.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/focus_frame.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/mask.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"

namespace engine {
namespace {

// Enabled systems in the order they were enabled. The last one is current, so disabling it hands
// the role back to the one enabled before it.
std::vector<EventSystem*>& systems() {
    static std::vector<EventSystem*> list;
    return list;
}

// Walks from the object itself to the root and needs the point inside every enabled mask's
// rectangle, so nested masks intersect. The point is taken into each mask's local space, so
// rotated or scaled masks work. A mask without a RectTransform cuts nothing.
bool insideMasks(const GameObject& object, Vector3 world) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        auto* m = o->getComponent<Mask>();
        auto* rm = o->getComponent<RectMask>();
        if ((m && m->enabled()) || (rm && rm->enabled())) {
            const auto* r = o->getComponent<RectTransform>();
            if (r && !r->rect().contains(r->worldToLocal(world)))
                return false;
        }
    }
    return true;
}

// With a null `o` this returns false, which makes updateEnter run right up to the root when the
// pointer leaves or arrives from nowhere.
bool isAncestorOrSelf(const GameObject* ancestor, const GameObject* o) {
    for (; o; o = o->parent()) {
        if (o == ancestor)
            return true;
    }
    return false;
}

}  // namespace

void EventSystem::describe(TypeBuilder<EventSystem>& t) {
    t.field("dragThreshold", &EventSystem::dragThreshold_, "pixels at 160 dpi")
        .field("sendNavigationEvents", &EventSystem::navigation_)
        .field("firstSelected", &EventSystem::firstSelected_, "where navigation starts");
}

EventSystem* EventSystem::current() {
    return systems().empty() ? nullptr : systems().back();
}

void EventSystem::onCreate() {
    // Checked first so that an object already carrying a FocusFrame does not get a second one.
    if (!gameObject()->getComponent<FocusFrame>())
        gameObject()->addComponent<FocusFrame>();
}

void EventSystem::onEnable() {
    systems().push_back(this);
}

void EventSystem::onDisable() {
    // Done before leaving the list, so handlers called by these releases can still find this
    // system there.
    cancelAllPointers();
    std::erase(systems(), this);
}

// Only grows the threshold: 10 stays 10 at 96 dpi and becomes 20 at 320 dpi.
float EventSystem::scaledDragThreshold() const {
    float dpi = Screen::dpi();
    return dpi > 160.0f ? dragThreshold_ * dpi / 160.0f : dragThreshold_;
}

void EventSystem::setSelectedGameObject(GameObject* object) {
    GameObject* old = selected_.tryGet();
    // Cleared even when the object stays the same, so a plain reselection ends navigation focus.
    // navigate sets the flag again after calling this.
    navigationFocus_ = false;
    if (old == object)
        return;
    // Stored before the handlers run, so onDeselect already sees the new selection.
    selected_ = object;
    if (old) {
        for (const auto& c : old->components()) {
            if (auto* h = dynamic_cast<DeselectHandler*>(c.get()); h && c->isActiveAndEnabled())
                h->onDeselect();
        }
    }
    if (object) {
        for (const auto& c : object->components()) {
            if (auto* h = dynamic_cast<SelectHandler*>(c.get()); h && c->isActiveAndEnabled())
                h->onSelect();
        }
    }
}

// Canvases come topmost first but their items bottom first, hence the reversed inner loop;
// together they put the topmost hit at the front, which raycast relies on. A canvas whose plane
// the screen point does not meet is skipped.
std::vector<EventSystem::Hit> EventSystem::raycastAll(Vector2 screen) const {
    std::vector<Hit> hits;
    std::vector<Canvas::Item> items;
    for (Canvas* canvas : Canvas::rootCanvasesTopFirst()) {
        canvas->collect(items);
        std::optional<Vector3> world = canvas->screenToWorld(screen);
        if (!world)
            continue;
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            Graphic* g = it->graphic;
            if (!g->raycastTarget() || !g->isActiveAndEnabled())
                continue;
            const GameObject& o = *g->gameObject();
            if (!g->hitTest(g->rectTransform().worldToLocal(*world)))
                continue;
            // These tests climb the parents, so they come after the cheaper checks on the graphic
            // itself.
            if (!insideMasks(o, *world) || !CanvasGroup::effectAt(o).blocksRaycasts)
                continue;
            hits.push_back({g, canvas, *world});
        }
    }
    return hits;
}

std::optional<EventSystem::Hit> EventSystem::raycast(Vector2 screen) const {
    std::vector<Hit> all = raycastAll(screen);
    if (all.empty())
        return std::nullopt;
    return all.front();
}

// Null for an unknown id. The result points into the map and is valid only until that pointer is
// erased.
const PointerEventData* EventSystem::pointer(std::int64_t id) const {
    auto it = pointers_.find(id);
    return it == pointers_.end() ? nullptr : &it->second;
}

// Sends exits from the old object upwards, then enters from the new one upwards, both stopping at
// the first shared ancestor. Moving from button A to button B under one panel exits A and enters
// B, and the panel hears nothing. Exit handlers still see the old pointerEnter, enter handlers the
// new one.
void EventSystem::updateEnter(PointerEventData& data, GameObject* now) {
    GameObject* old = data.pointerEnter.tryGet();
    if (old == now)
        return;
    // Exit the objects the pointer left, enter the new ones, up to the shared ancestor.
    for (GameObject* o = old; o && !isAncestorOrSelf(o, now); o = o->parent()) {
        Ref<GameObject> keep(o);
        for (const auto& c : o->components()) {
            if (auto* h = dynamic_cast<PointerExitHandler*>(c.get()); h && c->isActiveAndEnabled())
                h->onPointerExit(data);
        }
        if (!keep)
            break;
    }
    data.pointerEnter = now;
    // The chain is gathered before any enter handler runs, so the walk up the parents is finished
    // before handlers can alter the tree.
    std::vector<GameObject*> entered;
    for (GameObject* o = now; o && !isAncestorOrSelf(o, old); o = o->parent())
        entered.push_back(o);
    for (GameObject* o : entered) {
        for (const auto& c : o->components()) {
            if (auto* h = dynamic_cast<PointerEnterHandler*>(c.get()); h && c->isActiveAndEnabled())
                h->onPointerEnter(data);
        }
    }
}

void EventSystem::pointerPress(std::int64_t id, Vector2 screen) {
    PointerEventData& d = pointers_[id];
    d.pointerId = id;
    d.delta = screen - d.position;
    d.position = d.pressPosition = screen;
    d.pressed = true;
    d.dragging = false;
    d.eligibleForClick = true;
    d.used = false;
    std::optional<Hit> hit = raycast(screen);
    GameObject* target = hit ? hit->graphic->gameObject() : nullptr;
    // Null both for a miss and for an overlay canvas, so it cannot tell the two apart.
    d.pressEventCamera = hit ? hit->canvas->eventCamera() : nullptr;
    d.pointerPressWorldPosition = hit ? hit->worldPosition : Vector3{};
    updateEnter(d, target);

    // Pressing elsewhere drops the selection; selectables select themselves on the press.
    if (GameObject* sel = selected_.tryGet(); sel && !isAncestorOrSelf(sel, target))
        setSelectedGameObject(nullptr);

    GameObject* press =
        execute<PointerDownHandler>(target, [&](PointerDownHandler& h) { h.onPointerDown(d); });
    // With no down handler, the nearest click handler becomes the pressed object, so the release
    // can still match it for a click.
    if (!press)
        press = handlerOf<PointerClickHandler>(target);
    d.pointerPress = press;
    d.rawPointerPress = target;
    // Only remembered here; no drag event is sent until pointerMove passes the threshold.
    d.pointerDrag = handlerOf<DragHandler>(target);
}

void EventSystem::pointerMove(std::int64_t id, Vector2 screen) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) {
        // A pointer that only hovers (the mouse with no button down).
        PointerEventData& d = pointers_[id];
        d.pointerId = id;
        d.position = screen;
        std::optional<Hit> hit = raycast(screen);
        updateEnter(d, hit ? hit->graphic->gameObject() : nullptr);
        return;
    }
    PointerEventData& d = it->second;
    d.delta = screen - d.position;
    d.position = screen;
    // A resting hover skips the raycast. A pressed pointer goes on, since objects may move beneath
    // it.
    if (d.delta == Vector2::zero() && !d.pressed)
        return;
    std::optional<Hit> hit = raycast(screen);
    updateEnter(d, hit ? hit->graphic->gameObject() : nullptr);
    if (!d.pressed)
        return;
    GameObject* drag = d.pointerDrag.tryGet();
    if (drag && !d.dragging) {
        float t = scaledDragThreshold();
        // Compares squares to avoid a root: with a threshold of 10, a move of (6, 8) gives 100 >=
        // 100 and starts the drag.
        if ((screen - d.pressPosition).sqrMagnitude() >= t * t) {
            execute<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.onBeginDrag(d); });
            // Set after onBeginDrag, so that handler still sees dragging as false. The first
            // onDrag follows in this same call.
            d.dragging = true;
            d.eligibleForClick = false;
            // The press is over once another object takes the drag.
            if (GameObject* press = d.pointerPress.tryGet(); press && press != drag) {
                execute<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.onPointerUp(d); });
                d.pointerPress.reset();
            }
        }
    }
    if (d.dragging && d.delta != Vector2::zero()) {
        if (GameObject* g = d.pointerDrag.tryGet())
            execute<DragHandler>(g, [&](DragHandler& h) { h.onDrag(d); });
    }
}

void EventSystem::pointerRelease(std::int64_t id, Vector2 screen) {
    auto it = pointers_.find(id);
    if (it == pointers_.end() || !it->second.pressed)
        return;
    // Brings hover and drag up to the release point first, so the click test below uses what is
    // under the pointer now. The record is then looked up again, because handlers have run.
    pointerMove(id, screen);
    PointerEventData& d = pointers_[id];
    GameObject* press = d.pointerPress.tryGet();
    if (press)
        execute<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.onPointerUp(d); });
    GameObject* over = d.pointerEnter.tryGet();
    GameObject* clickTarget = handlerOf<PointerClickHandler>(over);
    // A click needs the nearest click handler under the release to be the very object that was
    // pressed, and no drag in between.
    if (press && d.eligibleForClick && clickTarget == press)
        execute<PointerClickHandler>(press, [&](PointerClickHandler& h) { h.onPointerClick(d); });
    if (d.dragging) {
        if (GameObject* g = d.pointerDrag.tryGet())
            execute<EndDragHandler>(g, [&](EndDragHandler& h) { h.onEndDrag(d); });
    }
    // Cleared after the handlers, so up, click and end-drag still see the pointer as pressed.
    d.pressed = false;
    d.dragging = false;
    d.eligibleForClick = false;
    d.pointerPress.reset();
    d.rawPointerPress.reset();
    d.pointerDrag.reset();
    // Fingers leave the screen with the release; only the mouse goes on hovering.
    if (id != Input::kMouseTouchId) {
        updateEnter(d, nullptr);
        pointers_.erase(id);
    }
}

// Uses a temporary event, so the stored mouse pointer is left untouched. A miss passes null, which
// execute ignores.
void EventSystem::scroll(Vector2 screen, Vector2 delta) {
    PointerEventData d;
    d.pointerId = Input::kMouseTouchId;
    d.position = screen;
    d.scrollDelta = delta;
    std::optional<Hit> hit = raycast(screen);
    execute<ScrollHandler>(hit ? hit->graphic->gameObject() : nullptr,
                           [&](ScrollHandler& h) { h.onScroll(d); });
}

void EventSystem::navigate(MoveDirection direction) {
    GameObject* sel = selected_.tryGet();
    // An inactive selection counts as none, so navigation starts over from firstSelected_ or the
    // first navigable control.
    if (!sel || !sel->activeInHierarchy()) {
        // The first move only shows where the focus starts.
        GameObject* start = firstSelected_.tryGet();
        if (!start || !start->activeInHierarchy()) {
            Selectable* first = Selectable::firstNavigable();
            start = first ? first->gameObject() : nullptr;
        }
        if (start) {
            setSelectedGameObject(start);
            navigationFocus_ = true;
        }
        return;
    }
    for (const auto& c : sel->components()) {
        if (auto* h = dynamic_cast<MoveHandler*>(c.get()); h && c->isActiveAndEnabled()) {
            h->onMove(direction);
            // Only the first enabled move handler gets the direction; a second one would move the
            // selection twice.
            break;
        }
    }
    // Set last, because a handler that changes the selection clears the flag on the way.
    navigationFocus_ = selected_.tryGet() != nullptr;
}

void EventSystem::submit() {
    // The selected object only, never a parent; otherwise delivered like a click.
    sendTo<SubmitHandler>(selected_.tryGet(), [](SubmitHandler& h) { h.onSubmit(); });
}

void EventSystem::cancelAllPointers() {
    // The ids are copied because pointerRelease erases entries, which would break a loop over the
    // map itself. Each id is looked up again for the same reason.
    std::vector<std::int64_t> ids;
    for (const auto& [id, d] : pointers_)
        ids.push_back(id);
    for (std::int64_t id : ids) {
        auto it = pointers_.find(id);
        if (it == pointers_.end())
            continue;
        if (it->second.pressed)
            pointerRelease(id, it->second.position);
    }
    for (auto& [id, d] : pointers_)
        updateEnter(d, nullptr);
    pointers_.clear();
}

void EventSystem::onUpdate() {
    processInput();
}

void EventSystem::processInput() {
    Input* input = Input::tryCurrent();
    if (!input)
        return;
    const float h = static_cast<float>(Screen::height());
    // Input's y runs the other way from screen positions here: on a screen 1080 high, 100 becomes
    // 980.
    auto toScreen = [h](Vector2 logical) { return Vector2{logical.x, h - logical.y}; };
    bool mouseNow = false;
    for (const Touch& t : input->touches()) {
        Vector2 p = toScreen(t.position);
        if (t.id == Input::kMouseTouchId)
            mouseNow = true;
        switch (t.phase) {
            case TouchPhase::Began:
                pointerPress(t.id, p);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                // A touch can go on without a press on record, for instance after
                // cancelAllPointers while the finger stays down. It is then treated as a new
                // press.
                if (!pointer(t.id) || !pointer(t.id)->pressed)
                    pointerPress(t.id, p);
                else
                    pointerMove(t.id, p);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                pointerRelease(t.id, p);
                break;
        }
    }
    // The mouse hovers between presses.
    if (mouseNow)
        mouseSeen_ = true;
    // Hovering starts only once a mouse touch has been seen. While the mouse is in the touch list,
    // the loop above has already handled it.
    if (mouseSeen_ && !mouseNow)
        pointerMove(Input::kMouseTouchId, toScreen(input->pointerPosition()));
    if (const Vector2 wheel = input->scrollDelta(); wheel.x != 0.0f || wheel.y != 0.0f)
        scroll(toScreen(input->pointerPosition()), wheel);

    if (!navigation_)
        return;
    // One direction per frame, Up winning over Down, Left and Right. Submit is tested apart and
    // afterwards, so it reaches the newly selected object when both come in one frame.
    if (input->down(Control::Up))
        navigate(MoveDirection::Up);
    else if (input->down(Control::Down))
        navigate(MoveDirection::Down);
    else if (input->down(Control::Left))
        navigate(MoveDirection::Left);
    else if (input->down(Control::Right))
        navigate(MoveDirection::Right);
    if (input->down(Control::Submit))
        submit();
}

}  // namespace engine
