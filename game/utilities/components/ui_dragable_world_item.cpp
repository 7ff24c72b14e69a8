/*
 * Shows a world object under the pointer while a UI item is dragged. The handler calls the three
 * drag hooks; each runs the base version, then Follow, and the first and last also switch the
 * object on and off. The object belongs to the instance being dragged, so when the handler drags a
 * copy, the copy makes and holds it.
 */
#include "game/utilities/components/ui_dragable_world_item.hpp"

#include <optional>

#include "engine/render/camera.hpp"
#include "game/utilities/components/ui_drag_handler.hpp"

namespace Utilities::Components {

void UIDragableWorldItem::describe(engine::TypeBuilder<UIDragableWorldItem>& t) {
    t.field("worldObjTemplate", &UIDragableWorldItem::worldObjTemplate);
}

// The base version must run first, since it fills mDragHandler.
void UIDragableWorldItem::SetUp() {
    UIDragableItem::SetUp();
    if (UIDragHandler* h = mDragHandler.tryGet())
        h->dontShowItem = true;
}

// Made once, hidden, and reused by later drags; null when no template is set, which callers must
// check.
engine::GameObject* UIDragableWorldItem::World() {
    if (engine::GameObject* w = mWorldObj.tryGet())
        return w;
    engine::GameObject* templ = worldObjTemplate.tryGet();
    if (!templ)
        return nullptr;
    engine::GameObject* made = engine::GameObject::instantiate(*templ);
    made->setActive(false);
    mWorldObj = made;
    return made;
}

// The object keeps its last position when there is no camera or the pointer has no point on the
// plane.
void UIDragableWorldItem::Follow(const engine::PointerEventData& eventData) {
    engine::GameObject* w = World();
    if (!w)
        return;
    engine::Camera* cam = renderCamera.tryGet();
    if (!cam)
        cam = engine::Camera::main();
    if (!cam)
        return;
    if (std::optional<engine::Vector3> p = cam->screenToWorldOnPlane(eventData.position, 0.0f))
        w->transform().setPosition({p->x, p->y, 0.0f});
}

void UIDragableWorldItem::BeginDrag(engine::PointerEventData& eventData) {
    UIDragableItem::BeginDrag(eventData);
    // Placed before it is switched on, so it does not appear at its old spot first.
    Follow(eventData);
    if (engine::GameObject* w = World())
        w->setActive(true);
}

void UIDragableWorldItem::Drag(engine::PointerEventData& eventData) {
    UIDragableItem::Drag(eventData);
    Follow(eventData);
}

void UIDragableWorldItem::EndDrag(engine::PointerEventData& eventData) {
    UIDragableItem::EndDrag(eventData);
    Follow(eventData);
    if (engine::GameObject* w = World())
        w->setActive(false);
}

}  // namespace Utilities::Components
