#pragma once

#include "engine/math/vector2.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/ui/layout_group.hpp"
#include "game/utilities/components/fit_type.hpp"

namespace Utilities::Components {

// A grid that fits its cells to its rectangle: as square as the child count allows
// (Uniform, Width, Height), or with the rows or the columns fixed. With fitX (fitY) the cells
// share the width (height); otherwise they keep cellSize. No children: nothing is placed.
class FlexibleLayoutGroup : public engine::LayoutGroup {
public:
    FlexibleLayoutGroup() = default;
    FlexibleLayoutGroup(const FlexibleLayoutGroup&) = default;
    static void describe(engine::TypeBuilder<FlexibleLayoutGroup>& t);

    FitType fitType = FitType::Uniform;
    int rows = 0;
    int columns = 0;
    engine::Vector2 cellSize;
    engine::Vector2 spacing;
    bool fitX = false;
    bool fitY = false;

    void calculateLayout() override;
    void setLayout() override;
};

}  // namespace Utilities::Components
