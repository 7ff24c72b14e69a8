/*
 * Fixes the shared row-or-column layout to a row by passing false for its vertical flag.
 */
#pragma once

#include "engine/ui/horizontal_or_vertical_layout_group.hpp"

namespace engine {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    HorizontalLayoutGroup(const HorizontalLayoutGroup&) = default;
};

}  // namespace engine
