#pragma once

#include "engine/math/vector2.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/ui/layout_group.hpp"

namespace engine {

// Children in cells of cellSize, row by row (or column by column) from startCorner, spacing
// apart; the block of cells sits in the padded rectangle by childAlignment. The column count
// follows the width unless a constraint fixes the columns or rows.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    GridLayoutGroup() = default;
    GridLayoutGroup(const GridLayoutGroup&) = default;
    static void describe(TypeBuilder<GridLayoutGroup>& t);

    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing;
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    // Columns and rows for `count` children in the current rectangle.
    void gridShape(int count, int& columns, int& rows) const;

    void calculateLayout() override;
    void setLayout() override;
};

}  // namespace engine
