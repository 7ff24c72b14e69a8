#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/application.hpp"
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/ui/pointer_event_data.hpp"

namespace engine {

class Canvas;
class Graphic;

// Turns the pointer and navigation controls into UI events, once a frame in its update.
// Each finger (and the mouse, and scripted taps) is its own pointer, so several buttons can be
// held at once. A press goes to the topmost raycast target under the pointer: graphics on,
// enabled and raycast targets, not cut away by a mask above them, not under a canvas group
// that lets touches through. Moving farther than dragThreshold pixels from the press begins a
// drag on the nearest drag handler and cancels the click. Up/down/left/right move the
// selection between selectable controls, submit presses the selected one.
class EventSystem : public Component {
public:
    EventSystem() = default;
    EventSystem(const EventSystem&) = default;
    static void describe(TypeBuilder<EventSystem>& t);

    // The enabled event system of the scene, if any.
    static EventSystem* current();

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

    float dragThreshold() const { return dragThreshold_; }
    void setDragThreshold(float pixels) { dragThreshold_ = pixels; }
    // The threshold in screen pixels for this display (grows with its density).
    float scaledDragThreshold() const;
    bool sendNavigationEvents() const { return navigation_; }
    void setSendNavigationEvents(bool n) { navigation_ = n; }

    // Where keyboard and pad navigation starts when nothing is selected; empty picks the first
    // interactable control of the topmost canvas.
    void setFirstSelectedGameObject(GameObject* object) { firstSelected_ = object; }
    GameObject* firstSelectedGameObject() const { return firstSelected_.tryGet(); }

    GameObject* selectedGameObject() const { return selected_.tryGet(); }
    // Deselects the old object and selects the new one (either may be null).
    void setSelectedGameObject(GameObject* object);
    // Whether the selection came from keyboard or pad navigation (the focus frame shows then).
    bool navigationFocus() const { return navigationFocus_; }

    struct Hit {
        Graphic* graphic = nullptr;
        Canvas* canvas = nullptr;
        Vector3 worldPosition;
    };
    // The topmost hit under a screen point.
    std::optional<Hit> raycast(Vector2 screen) const;
    // Every hit, topmost first.
    std::vector<Hit> raycastAll(Vector2 screen) const;

    // Pointer feeds (the update calls them from Input; tests may call them directly). Screen
    // positions, origin bottom-left.
    void pointerPress(std::int64_t id, Vector2 screen);
    void pointerMove(std::int64_t id, Vector2 screen);
    void pointerRelease(std::int64_t id, Vector2 screen);
    void scroll(Vector2 screen, Vector2 delta);
    void navigate(MoveDirection direction);
    void submit();
    // Ends every pointer as if released where it is and forgets them (focus lost).
    void cancelAllPointers();

    const PointerEventData* pointer(std::int64_t id) const;

    // Sends to the nearest object at or above `start` with an enabled component implementing
    // H; returns that object (null when none).
    template <class H, class Fn>
    static GameObject* execute(GameObject* start, Fn fn);
    template <class H>
    static GameObject* handlerOf(GameObject* start);
    // Sends to the enabled components of `target` itself implementing H, each checked again
    // just before its call; returns `target` while it lives.
    template <class H, class Fn>
    static GameObject* sendTo(GameObject* target, Fn fn);

private:
    void processInput();
    void updateEnter(PointerEventData& data, GameObject* now);

    float dragThreshold_ = 10.0f;
    bool navigation_ = true;
    Ref<GameObject> selected_;
    Ref<GameObject> firstSelected_;
    bool navigationFocus_ = false;
    std::map<std::int64_t, PointerEventData> pointers_;
    std::int64_t hoverId_ = 0;
    bool mouseSeen_ = false;
};

template <class H>
GameObject* EventSystem::handlerOf(GameObject* start) {
    for (GameObject* o = start; o; o = o->parent()) {
        for (const auto& c : o->components()) {
            if (c->alive() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get()))
                return o;
        }
    }
    return nullptr;
}

template <class H, class Fn>
GameObject* EventSystem::execute(GameObject* start, Fn fn) {
    return sendTo<H>(handlerOf<H>(start), fn);
}

template <class H, class Fn>
GameObject* EventSystem::sendTo(GameObject* target, Fn fn) {
    if (!target)
        return nullptr;
    Ref<GameObject> keep(target);
    std::vector<Ref<Component>> handlers;
    for (const auto& c : target->components()) {
        if (c->alive() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get()))
            handlers.emplace_back(c.get());
    }
    // A handler may destroy the object or its neighbours: re-check each before calling.
    for (const Ref<Component>& h : handlers) {
        Component* c = h.tryGet();
        if (c && c->isActiveAndEnabled())
            invokeGuarded(*c, "UI event", [&] { fn(*dynamic_cast<H*>(c)); });
    }
    return keep.tryGet();
}

}  // namespace engine
