/*
 * Arranges children in a grid of equal cells. gridShape turns a child count into columns and rows,
 * and both layout steps call it: calculateLayout to report the size the grid needs, setLayout to
 * place each child. The shape isn't kept between the two, so each works from the rectangle as it
 * stands at that moment.
 */
#include "engine/ui/grid_layout_group.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/math/mathf.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

void GridLayoutGroup::describe(TypeBuilder<GridLayoutGroup>& t) {
    t.field("cellSize", &GridLayoutGroup::cellSize)
        .field("spacing", &GridLayoutGroup::spacing)
        .enumField("startCorner", &GridLayoutGroup::startCorner,
                   {"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"})
        .enumField("startAxis", &GridLayoutGroup::startAxis, {"Horizontal", "Vertical"})
        .enumField("constraint", &GridLayoutGroup::constraint,
                   {"Flexible", "FixedColumnCount", "FixedRowCount"})
        .field("constraintCount", &GridLayoutGroup::constraintCount);
}

// The side that isn't fixed is the count divided by the other side, rounded up: 7 children in 3
// columns give (7 + 2) / 3 = 3 rows. A constraintCount below 1 counts as 1, so the divisor is
// never 0.
void GridLayoutGroup::gridShape(int count, int& columns, int& rows) const {
    count = std::max(count, 0);
    int fixed = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        columns = fixed;
        rows = (count + columns - 1) / columns;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = fixed;
        columns = (count + rows - 1) / rows;
    } else {
        const Vector2 size = gameObject() ? RectTransform::of(*gameObject()).size() : Vector2{};
        float inner = size.x - padding_.left - padding_.right;
        // n cells have n - 1 gaps, so one spacing is added to the room before dividing: 320 wide
        // with cells of 100 and gaps of 10 gives 330 / 110 = 3. The 0.001 keeps rounding from
        // losing a column that just fits.
        columns =
            std::max(1, mathf::floorToInt((inner + spacing.x + 0.001f) / (cellSize.x + spacing.x)));
        // Here the height decides, and the column count taken from the width is replaced.
        if (startAxis == Axis::Vertical) {
            float innerH = size.y - padding_.top - padding_.bottom;
            rows = std::max(
                1, mathf::floorToInt((innerH + spacing.y + 0.001f) / (cellSize.y + spacing.y)));
            columns = (count + rows - 1) / rows;
        } else {
            rows = (count + columns - 1) / columns;
        }
    }
    columns = std::max(columns, count > 0 ? 1 : 0);
    rows = std::max(rows, count > 0 ? 1 : 0);
}

void GridLayoutGroup::calculateLayout() {
    int n = static_cast<int>(rectChildren().size());
    int cols = 0, rows = 0;
    gridShape(n, cols, rows);
    min_[0] = preferred_[0] = padding_.left + padding_.right +
                              cellSize.x * static_cast<float>(cols) +
                              spacing.x * static_cast<float>(std::max(cols - 1, 0));
    min_[1] = preferred_[1] = padding_.top + padding_.bottom +
                              cellSize.y * static_cast<float>(rows) +
                              spacing.y * static_cast<float>(std::max(rows - 1, 0));
    // Min equals preferred and nothing is flexible, so the grid asks for no spare room.
    flexible_[0] = flexible_[1] = 0.0f;
}

void GridLayoutGroup::setLayout() {
    const std::vector<RectTransform*> children = rectChildren();
    if (children.empty())
        return;
    const int n = static_cast<int>(children.size());
    int cols = 0, rows = 0;
    gridShape(n, cols, rows);
    const Vector2 size = RectTransform::of(*gameObject()).size();
    const float blockW = cellSize.x * cols + spacing.x * std::max(cols - 1, 0);
    const float blockH = cellSize.y * rows + spacing.y * std::max(rows - 1, 0);
    const float innerW = size.x - padding_.left - padding_.right;
    const float innerH = size.y - padding_.top - padding_.bottom;
    // When the block is larger than the room the difference is negative, so centred cells overhang
    // both sides equally.
    const float x0 = padding_.left + (innerW - blockW) * alignmentOnAxis(0);
    const float y0 = padding_.top + (innerH - blockH) * alignmentOnAxis(1);
    const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        int col = startAxis == Axis::Horizontal ? i % cols : i / rows;
        int row = startAxis == Axis::Horizontal ? i / cols : i % rows;
        // Mirrors the index within the block: with 3 columns, child 3 has column 0 and moves to
        // column 2.
        if (fromRight)
            col = cols - 1 - col;
        if (fromBottom)
            row = rows - 1 - row;
        place(*children[static_cast<std::size_t>(i)], 0, x0 + col * (cellSize.x + spacing.x),
              cellSize.x, true);
        place(*children[static_cast<std::size_t>(i)], 1, y0 + row * (cellSize.y + spacing.y),
              cellSize.y, true);
    }
}

}  // namespace engine
