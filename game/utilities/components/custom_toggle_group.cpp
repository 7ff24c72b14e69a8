/*
 * Copies a target's anchored position and size onto the highlight, or does nothing when either is
 * missing. The two line up only if they share the same parent space and anchors.
 */
#include "game/utilities/components/custom_toggle_group.hpp"

namespace Utilities::Components {

void CustomToggleGroup::describe(engine::TypeBuilder<CustomToggleGroup>& t) {
    t.field("dynamicBackground", &CustomToggleGroup::dynamicBackground);
}

void CustomToggleGroup::SetTarget(engine::RectTransform* target, float /*duration*/) {
    engine::RectTransform* bg = dynamicBackground.tryGet();
    if (!bg || !target)
        return;
    bg->setAnchoredPosition(target->anchoredPosition());
    bg->setSize(target->size());
}

}  // namespace Utilities::Components
