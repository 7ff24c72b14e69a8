/*
 * Moves a dragged item, or a copy of it, along with the pointer. Setup links the handler to its
 * item and must run before events count. Each event then asks Dragged for the object to move,
 * calls the item's own hook, and does the parenting and placing itself. onBeginDrag saves the
 * parent and local position that onEndDrag restores, so the two work as a pair.
 */
#include "game/utilities/components/ui_drag_handler.hpp"

#include <optional>

#include "engine/core/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/utilities/components/ui_drag_controller.hpp"
#include "game/utilities/components/ui_dragable_item.hpp"

namespace Utilities::Components {

void UIDragHandler::describe(engine::TypeBuilder<UIDragHandler>& t) {
    t.field("dontShowItem", &UIDragHandler::dontShowItem, "keep the dragged item hidden");
}

void UIDragHandler::Setup(UIDragableItem* pOwner, engine::Camera* pCamera) {
    owner = pOwner;
    renderCamera = pCamera;
    dragController = gameObject()->getComponentInParent<UIDragController>();
    initialzied = true;
}

bool UIDragHandler::Ready() const {
    const UIDragableItem* o = owner.tryGet();
    return initialzied && o && o->enableDrag;
}

// Gives null when there is no controller above or its container is unset; the drag then goes on
// under the object's present parent.
engine::Transform* UIDragHandler::Container() {
    // A controller above may have been added after the item was set up.
    if (!dragController)
        dragController = gameObject()->getComponentInParent<UIDragController>();
    UIDragController* c = dragController.tryGet();
    return c ? c->dragContainer.tryGet() : nullptr;
}

// Picks the owner itself with dragOriginal, else the copy from an earlier drag, else makes one.
// Later drags reuse that copy, so changes made to the owner since then are not carried over to it
// here.
UIDragableItem* UIDragHandler::Dragged() {
    UIDragableItem* o = owner.tryGet();
    if (!o || o->dragOriginal)
        return o;
    if (UIDragableItem* c = clone.tryGet())
        return c;
    engine::Transform* container = Container();
    auto* copy = engine::GameObject::instantiate(
        *o, container ? container : o->gameObject()->transform().parent());
    // The copy may sit under another parent than the owner, so it is given the owner's actual
    // size.
    engine::RectTransform::of(*copy->gameObject())
        .setSizeDelta(engine::RectTransform::of(*o->gameObject()).size());
    copy->gameObject()->setName(o->gameObject()->name() + " (dragged)");
    // The copy is moved by this handler, never by its own.
    if (auto* own = copy->gameObject()->getComponent<UIDragHandler>())
        own->initialzied = false;
    // The copy stays hidden until onBeginDrag has placed it in its layer and run its hook.
    copy->gameObject()->setActive(false);
    clone = copy;
    copy->Cloned();
    return copy;
}

// Tries the canvas above the object, then renderCamera or, if that is gone, the main camera. A
// canvas that yields no point falls through to the camera. The result has z = 0 in every case.
engine::Vector3 UIDragHandler::PointerWorldPoint(const engine::PointerEventData& data,
                                                 const engine::GameObject& on) const {
    if (auto* canvas = on.getComponentInParent<engine::Canvas>()) {
        if (std::optional<engine::Vector3> w = canvas->screenToWorld(data.position))
            return {w->x, w->y, 0.0f};
    }
    engine::Camera* cam = renderCamera.tryGet();
    if (!cam)
        cam = engine::Camera::main();
    if (cam) {
        if (std::optional<engine::Vector3> w = cam->screenToWorldOnPlane(data.position, 0.0f))
            return {w->x, w->y, 0.0f};
    }
    // With no canvas or camera to convert it, the screen position itself serves as the point.
    return {data.position.x, data.position.y, 0.0f};
}

void UIDragHandler::onBeginDrag(engine::PointerEventData& data) {
    if (!Ready())
        return;
    UIDragableItem* dragged = Dragged();
    if (!dragged)
        return;
    engine::Transform& t = dragged->gameObject()->transform();
    // Read before the move to the container, because a local position counts from the parent it
    // was taken under.
    preLocalPosition = t.localPosition();
    preParent = t.parent();
    if (engine::Transform* container = Container())
        t.setParent(container, true);
    dragged->BeginDrag(data);
    // With dontShowItem a copy is left inactive, yet it is still moved and its hooks still run.
    if (!dontShowItem)
        dragged->gameObject()->setActive(true);
}

void UIDragHandler::onDrag(engine::PointerEventData& data) {
    if (!Ready())
        return;
    UIDragableItem* dragged = Dragged();
    if (!dragged)
        return;
    dragged->gameObject()->transform().setPosition(PointerWorldPoint(data, *dragged->gameObject()));
    dragged->Drag(data);
}

void UIDragHandler::onEndDrag(engine::PointerEventData& data) {
    if (!Ready())
        return;
    UIDragableItem* dragged = Dragged();
    if (!dragged)
        return;
    dragged->EndDrag(data);
    engine::Transform& t = dragged->gameObject()->transform();
    // The parent goes back first, so that the saved local position is applied under the parent it
    // was measured from.
    t.setParent(preParent.tryGet(), false);
    t.setLocalPosition(preLocalPosition);
    // A copy is hidden and kept for the next drag; the original stays visible.
    if (dragged != owner.tryGet())
        dragged->gameObject()->setActive(false);
}

}  // namespace Utilities::Components
