#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/vector3.hpp"
#include "engine/render/camera.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/ui/pointer_event_data.hpp"

namespace Utilities::Components {

class UIDragableItem;
class UIDragController;

// Takes the begin-drag, drag and end-drag events of its item: lifts the dragged object (the
// item or its copy, made once) into the nearest UIDragController's layer, keeps it under the
// finger and puts it back where it was on release. Events are ignored while the item does not
// allow dragging or before the handler is set up.
class UIDragHandler : public engine::Component,
                      public engine::BeginDragHandler,
                      public engine::DragHandler,
                      public engine::EndDragHandler {
public:
    UIDragHandler() = default;
    // A copy starts unset: its item sets it up.
    UIDragHandler(const UIDragHandler& other)
        : engine::Component(other), dontShowItem(other.dontShowItem) {}
    static void describe(engine::TypeBuilder<UIDragHandler>& t);

    void Setup(UIDragableItem* pOwner, engine::Camera* pCamera);

    void onBeginDrag(engine::PointerEventData& data) override;
    void onDrag(engine::PointerEventData& data) override;
    void onEndDrag(engine::PointerEventData& data) override;

    // The object being dragged: the owner, or its copy.
    UIDragableItem* Dragged();
    UIDragableItem* Clone() const { return clone.tryGet(); }

    // Where the pointer is as a world point of the dragged object's space: its canvas's plane
    // for UI, the camera's z = 0 plane otherwise.
    engine::Vector3 PointerWorldPoint(const engine::PointerEventData& data,
                                      const engine::GameObject& on) const;

    engine::Vector3 preLocalPosition;
    engine::Ref<UIDragableItem> owner;
    engine::Ref<UIDragableItem> clone;
    engine::Ref<engine::Camera> renderCamera;
    bool initialzied = false;
    engine::Ref<engine::Transform> preParent;
    engine::Ref<UIDragController> dragController;
    bool dontShowItem = false;

private:
    bool Ready() const;
    engine::Transform* Container();
};

}  // namespace Utilities::Components
