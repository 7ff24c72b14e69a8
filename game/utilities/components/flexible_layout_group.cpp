/*
 * Lays children out in a grid, row by row from the first child. The work has two passes that share
 * the rows and columns fields: calculateLayout settles the counts and reports the grid's size,
 * then setLayout turns those counts into cell sizes and positions. The first must run before the
 * second whenever the number of children or the settings change.
 */
#include "game/utilities/components/flexible_layout_group.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace Utilities::Components {

void FlexibleLayoutGroup::describe(engine::TypeBuilder<FlexibleLayoutGroup>& t) {
    // The names follow the order of FitType's values, 0 to 4, and must be kept in step with them.
    t.enumField("fitType", &FlexibleLayoutGroup::fitType,
                {"Uniform", "Width", "Height", "FixedRows", "FixedColumns"})
        .field("rows", &FlexibleLayoutGroup::rows)
        .field("columns", &FlexibleLayoutGroup::columns)
        .field("cellSize", &FlexibleLayoutGroup::cellSize)
        .field("spacing", &FlexibleLayoutGroup::spacing)
        .field("fitX", &FlexibleLayoutGroup::fitX)
        .field("fitY", &FlexibleLayoutGroup::fitY);
}

void FlexibleLayoutGroup::calculateLayout() {
    const int n = static_cast<int>(rectChildren().size());
    if (n > 0) {
        auto ceilDiv = [](int a, int b) { return (a + b - 1) / b; };
        if (fitType == FitType::Uniform || fitType == FitType::Width ||
            fitType == FitType::Height) {
            // These three modes overwrite the authored fitX, fitY, rows and columns.
            fitX = fitY = true;
            // The smallest square that holds all children, trimmed below: 5 children start as 3 by
            // 3, then Width keeps 3 columns and needs 2 rows, while Height keeps 3 rows and needs
            // 2 columns.
            rows = columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        }
        // A fixed count of 0 would divide by zero: one row or column at least.
        if (fitType == FitType::FixedRows)
            rows = std::max(1, rows);
        if (fitType == FitType::FixedColumns)
            columns = std::max(1, columns);
        if (fitType == FitType::Uniform || fitType == FitType::Width ||
            fitType == FitType::FixedColumns)
            rows = ceilDiv(n, columns);
        if (fitType == FitType::Uniform || fitType == FitType::Height ||
            fitType == FitType::FixedRows)
            columns = ceilDiv(n, rows);
    }
    const engine::Vector2 size =
        gameObject() ? engine::RectTransform::of(*gameObject()).size() : engine::Vector2{};
    const float c = static_cast<float>(std::max(columns, 0));
    const float r = static_cast<float>(std::max(rows, 0));
    // A fitted axis reports the size it already has. Otherwise the size is built up from the
    // cells: 3 columns of 100, spacing 10 and padding 5 on both sides give 10 + 300 + 20 = 330.
    min_[0] = preferred_[0] =
        fitX ? size.x
             : padding_.left + padding_.right + cellSize.x * c + spacing.x * std::max(c - 1, 0.0f);
    min_[1] = preferred_[1] =
        fitY ? size.y
             : padding_.top + padding_.bottom + cellSize.y * r + spacing.y * std::max(r - 1, 0.0f);
    flexible_[0] = flexible_[1] = 0.0f;
}

void FlexibleLayoutGroup::setLayout() {
    const std::vector<engine::RectTransform*> children = rectChildren();
    if (children.empty() || columns <= 0 || rows <= 0)
        return;
    const engine::Vector2 size = engine::RectTransform::of(*gameObject()).size();
    const float c = static_cast<float>(columns);
    const float r = static_cast<float>(rows);
    // The gaps and the padding are taken off in equal shares per column: width 330 with 3 columns,
    // spacing 10 and padding 5 + 5 leaves 110 - 6.67 - 3.33 = 100 for each cell.
    const float cellW =
        fitX ? size.x / c - spacing.x / c * (c - 1) - padding_.left / c - padding_.right / c
             : cellSize.x;
    const float cellH =
        fitY ? size.y / r - spacing.y / r * (r - 1) - padding_.top / r - padding_.bottom / r
             : cellSize.y;
    for (std::size_t i = 0; i < children.size(); ++i) {
        // With 3 columns, child 4 lands in row 1, column 1. Rows fill first even when the row
        // count is the fixed one.
        const int row = static_cast<int>(i) / columns;
        const int column = static_cast<int>(i) % columns;
        place(*children[i], 0, (spacing.x + cellW) * static_cast<float>(column) + padding_.left,
              cellW, true);
        place(*children[i], 1, (spacing.y + cellH) * static_cast<float>(row) + padding_.top, cellH,
              true);
    }
}

}  // namespace Utilities::Components
