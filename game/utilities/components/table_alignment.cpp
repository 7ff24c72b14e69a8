/*
 * Lays out the active children as a table in world space. Align and AlignByTweener each fetch the
 * child list once, have Targets work out one position per child, and pass that same list on with
 * the positions, so the two must stay in step by index. The arithmetic is TableGrid's, and Targets
 * leaves the table's extent in width and height.
 */
#include "game/utilities/components/table_alignment.hpp"

#include <utility>

#include "game/utilities/components/table_grid.hpp"

namespace Utilities::Components {

void TableAlignment::describe(engine::TypeBuilder<TableAlignment>& t) {
    t.enumField("tableLayoutType", &TableAlignment::tableLayoutType, {"Horizontal", "Vertical"})
        .enumField("alignmentType", &TableAlignment::alignmentType,
                   {"Top", "Bottom", "Left", "Right", "Center"})
        .field("maxRow", &TableAlignment::maxRow)
        .field("maxColumn", &TableAlignment::maxColumn)
        .field("columnDistance", &TableAlignment::columnDistance)
        .field("rowDistance", &TableAlignment::rowDistance)
        .method("Align", &TableAlignment::Align);
}

std::vector<engine::Vector2> TableAlignment::Targets(
    const std::vector<engine::Transform*>& children) {
    const bool horizontal = tableLayoutType == TableLayoutType::Horizontal;
    // maxColumn and maxRow go in by reference: a 0 in the one the layout uses is changed to 1 in
    // this component's own field.
    const TableGrid grid = TableGrid::Build(static_cast<int>(children.size()), horizontal,
                                            maxColumn, maxRow, columnDistance, rowDistance);
    width = grid.width;
    height = grid.height;
    std::vector<engine::Vector2> current;
    for (engine::Transform* c : children)
        current.push_back(PositionOf(*c, false));
    // Both flags are off, so row 0 is the lowest and a short row centres on its own count: two
    // children 10 apart land at -5 and 5.
    return grid.Place(std::move(current), horizontal, static_cast<int>(alignmentType), maxColumn,
                      maxRow, columnDistance, rowDistance, false, false);
}

void TableAlignment::Align() {
    const auto children = ActiveChildren();
    PlaceAll(children, Targets(children), false);
}

void TableAlignment::AlignByTweener(std::function<void()> onFinish) {
    const auto children = ActiveChildren();
    Slide(children, Targets(children), false, kSlideTime, std::move(onFinish));
}

}  // namespace Utilities::Components
