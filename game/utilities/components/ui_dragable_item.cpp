/*
 * Prepares an item for dragging and switches its raycast blocking around a drag. onCreate runs
 * SetUp, which finds or adds the handler and hands it this item and its camera. The handler later
 * calls BeginDrag and EndDrag on the object it moves, which may be a copy, so the dragging flag is
 * set on that object.
 */
#include "game/utilities/components/ui_dragable_item.hpp"

#include "engine/core/game_object.hpp"
#include "game/utilities/components/ui_drag_handler.hpp"

namespace Utilities::Components {

void UIDragableItem::describe(engine::TypeBuilder<UIDragableItem>& t) {
    t.field("renderCamera", &UIDragableItem::renderCamera, "the main camera when empty")
        .field("dragOriginal", &UIDragableItem::dragOriginal, "drag the item, not a copy")
        .field("enableDrag", &UIDragableItem::enableDrag);
}

void UIDragableItem::onCreate() {
    SetUp();
}

void UIDragableItem::SetUp() {
    if (!renderCamera)
        renderCamera = engine::Camera::main();
    UIDragHandler* handler = gameObject()->getComponent<UIDragHandler>();
    if (!handler)
        handler = gameObject()->addComponent<UIDragHandler>();
    mDragHandler = handler;
    handler->Setup(this, renderCamera.tryGet());
}

// Looks the group up on first use, adding one if missing. The copy constructor leaves mCanvasGroup
// out, so a copied item finds its own.
engine::CanvasGroup& UIDragableItem::Group() {
    if (!mCanvasGroup) {
        engine::CanvasGroup* g = gameObject()->getComponent<engine::CanvasGroup>();
        mCanvasGroup = g ? g : gameObject()->addComponent<engine::CanvasGroup>();
    }
    return *mCanvasGroup.tryGet();
}

void UIDragableItem::BeginDrag(engine::PointerEventData& /*eventData*/) {
    Group().setBlocksRaycasts(false);
    dragging = true;
}

void UIDragableItem::EndDrag(engine::PointerEventData& /*eventData*/) {
    Group().setBlocksRaycasts(true);
    dragging = false;
}

}  // namespace Utilities::Components
