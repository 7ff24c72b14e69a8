#pragma once

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/types/type_builder.hpp"
#include "game/utilities/components/ui_dragable_item.hpp"

namespace Utilities::Components {

// A UI item that drags a world object instead of itself: while the finger is down the UI item
// stays hidden and the world object (made from worldObjTemplate on first use) follows the
// finger's point on the camera's z = 0 plane; it is switched off where the finger lifts.
class UIDragableWorldItem : public UIDragableItem {
public:
    UIDragableWorldItem() = default;
    UIDragableWorldItem(const UIDragableWorldItem& other)
        : UIDragableItem(other), worldObjTemplate(other.worldObjTemplate) {}
    static void describe(engine::TypeBuilder<UIDragableWorldItem>& t);

    engine::Ref<engine::GameObject> worldObjTemplate;

    engine::GameObject* WorldObject() const { return mWorldObj.tryGet(); }

    void BeginDrag(engine::PointerEventData& eventData) override;
    void Drag(engine::PointerEventData& eventData) override;
    void EndDrag(engine::PointerEventData& eventData) override;

protected:
    void SetUp() override;

private:
    engine::GameObject* World();
    void Follow(const engine::PointerEventData& eventData);

    engine::Ref<engine::GameObject> mWorldObj;
};

}  // namespace Utilities::Components
