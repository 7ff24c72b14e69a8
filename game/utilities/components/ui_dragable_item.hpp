#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/camera.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/pointer_event_data.hpp"

namespace Utilities::Components {

class UIDragHandler;

// A UI item that can be picked up and dragged: the item itself (dragOriginal) or a copy of it,
// so the item stays in its list. Its UIDragHandler (added when missing) does the lifting; the
// item stops catching touches while it is dragged, so what lies under the finger can still be
// found.
class UIDragableItem : public engine::Component {
public:
    UIDragableItem() = default;
    UIDragableItem(const UIDragableItem& other)
        : engine::Component(other),
          renderCamera(other.renderCamera),
          dragOriginal(other.dragOriginal),
          enableDrag(other.enableDrag) {}
    static void describe(engine::TypeBuilder<UIDragableItem>& t);

    // Turns pointers into world points for world objects; the main camera when not set.
    engine::Ref<engine::Camera> renderCamera;
    bool dragOriginal = false;
    engine::Ref<engine::CanvasGroup> mCanvasGroup;
    engine::Ref<UIDragHandler> mDragHandler;
    bool enableDrag = true;
    bool dragging = false;

    // A newly made copy is told it is one.
    virtual void Cloned() {}
    virtual void BeginDrag(engine::PointerEventData& eventData);
    virtual void Drag(engine::PointerEventData& eventData) { (void)eventData; }
    virtual void EndDrag(engine::PointerEventData& eventData);

    void onCreate() override;

protected:
    // Sets up the handler; the world item also hides its UI form while dragged.
    virtual void SetUp();
    engine::CanvasGroup& Group();
};

}  // namespace Utilities::Components
