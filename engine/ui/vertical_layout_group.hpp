/*
 * A layout group that sets its shared horizontal-or-vertical base to one direction by passing
 * true.
 */
#pragma once

#include "engine/ui/horizontal_or_vertical_layout_group.hpp"

namespace engine {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    VerticalLayoutGroup(const VerticalLayoutGroup&) = default;
};

}  // namespace engine
