#pragma once

#include "engine/core/ref.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/toggle_group.hpp"

namespace Utilities::Components {

// A toggle group with a highlight (dynamicBackground) that jumps to the tab turned on.
class CustomToggleGroup : public engine::ToggleGroup {
public:
    CustomToggleGroup() = default;
    CustomToggleGroup(const CustomToggleGroup&) = default;
    static void describe(engine::TypeBuilder<CustomToggleGroup>& t);

    // Moves the highlight at once onto the target and gives it the target's size; the duration
    // is accepted for callers that pass one and not used.
    void SetTarget(engine::RectTransform* target, float duration);

    engine::Ref<engine::RectTransform> dynamicBackground;
};

}  // namespace Utilities::Components
