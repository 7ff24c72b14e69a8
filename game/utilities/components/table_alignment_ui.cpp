/*
 * Lays out the active children as a table in UI space. Targets builds the grid, records its extent
 * and group range for the getters, then turns the children's current positions into targets. Align
 * and AlignByTweener pass those on with the same child list, so positions and children match by
 * index. The getters describe the last layout asked for, not children added since.
 */
#include "game/utilities/components/table_alignment_ui.hpp"

#include <utility>

#include "game/utilities/components/table_grid.hpp"

namespace Utilities::Components {

void TableAlignmentUI::describe(engine::TypeBuilder<TableAlignmentUI>& t) {
    t.enumField("tableLayoutType", &TableAlignmentUI::tableLayoutType, {"Horizontal", "Vertical"})
        .enumField("alignmentType", &TableAlignmentUI::alignmentType,
                   {"Top", "Bottom", "Left", "Right", "Center"})
        .field("maxRow", &TableAlignmentUI::maxRow)
        .field("maxColumn", &TableAlignmentUI::maxColumn)
        .field("columnDistance", &TableAlignmentUI::columnDistance)
        .field("rowDistance", &TableAlignmentUI::rowDistance)
        .field("reverseY", &TableAlignmentUI::reverseY)
        .field("tweenTime", &TableAlignmentUI::tweenTime, "seconds")
        .method("Align", &TableAlignmentUI::Align);
}

std::vector<engine::Vector2> TableAlignmentUI::Targets(
    const std::vector<engine::Transform*>& children) {
    const bool horizontal = tableLayoutType == TableLayoutType::Horizontal;
    const TableGrid grid = TableGrid::Build(static_cast<int>(children.size()), horizontal,
                                            maxColumn, maxRow, columnDistance, rowDistance);
    mWidth = grid.width;
    mHeight = grid.height;
    // Seven children in groups of three give the range 0 to 2; with no children the last index
    // falls below the first, so a loop over the range does nothing.
    mFirstGroupIndex = 0;
    mLastGroupIndex = static_cast<int>(grid.groupSize.size()) - 1;
    // Place needs the present positions because an alignment that does not fit the layout returns
    // them unchanged.
    std::vector<engine::Vector2> current;
    for (engine::Transform* c : children)
        current.push_back(PositionOf(*c, true));
    return grid.Place(std::move(current), horizontal, static_cast<int>(alignmentType), maxColumn,
                      maxRow, columnDistance, rowDistance, reverseY, true);
}

void TableAlignmentUI::Align() {
    const auto children = ActiveChildren();
    PlaceAll(children, Targets(children), true);
}

// The size and group range are already those of the new table when the slide starts.
void TableAlignmentUI::AlignByTweener(std::function<void()> onFinish) {
    const auto children = ActiveChildren();
    Slide(children, Targets(children), true, tweenTime, std::move(onFinish));
}

}  // namespace Utilities::Components
