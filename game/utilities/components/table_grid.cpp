/*
 * Splits children into rows or columns and works out where each one goes, centred on the origin
 * across the groups. Build must come first: it fills the group tables that Place reads by child
 * index. Place then needs the same layout, counts and distances, since the grid does not keep
 * them.
 */
#include "game/utilities/components/table_grid.hpp"

namespace Utilities::Components {
namespace {

// Rounds up in whole numbers, for a of 0 or more and b of at least 1: 7 over 3 is (7 + 3 - 1) / 3
// = 3.
int ceilDiv(int a, int b) {
    return (a + b - 1) / b;
}

}  // namespace

TableGrid TableGrid::Build(int n, bool horizontal, int& maxColumn, int& maxRow,
                           float columnDistance, float rowDistance) {
    TableGrid g;
    // A reference to the caller's count, so the 1 that replaces a 0 is written back even when
    // there are no children.
    int& per = horizontal ? maxColumn : maxRow;
    if (per == 0)
        per = 1;
    if (n <= 0)
        return g;
    // A negative count from the scene is a single line rather than a crash.
    const int size = per > 0 ? per : 1;
    if (horizontal) {
        g.rows = ceilDiv(n, size);
        // Columns follow from the rows in use, not from the limit: two children with room for five
        // give 1 row and 2 columns.
        g.columns = ceilDiv(n, g.rows);
    } else {
        g.columns = ceilDiv(n, size);
        g.rows = ceilDiv(n, g.columns);
    }
    g.width = columnDistance * static_cast<float>(g.columns - 1);
    g.height = rowDistance * static_cast<float>(g.rows - 1);
    // Children fill groups in order, so the group number rises by one at most and one push_back is
    // enough. In threes, child 4 goes to group 1 at index 1.
    for (int i = 0; i < n; ++i) {
        const int group = i / size;
        if (group >= static_cast<int>(g.groupSize.size()))
            g.groupSize.push_back(0);
        g.groupOf.push_back(group);
        g.indexIn.push_back(g.groupSize[group]++);
    }
    return g;
}

std::vector<engine::Vector2> TableGrid::Place(std::vector<engine::Vector2> current, bool horizontal,
                                              int align, int maxColumn, int maxRow,
                                              float columnDistance, float rowDistance,
                                              bool reverseY, bool lastRowRule) const {
    const int groups = static_cast<int>(groupSize.size());
    for (std::size_t i = 0; i < current.size() && i < groupOf.size(); ++i) {
        const int g = groupOf[i];
        const float j = static_cast<float>(indexIn[i]);
        const float count = static_cast<float>(groupSize[g]);
        // A single group is never short: it centres on itself.
        const bool shortLast = lastRowRule && groups > 1 && g == groups - 1;
        engine::Vector2& p = current[i];
        if (horizontal) {
            // Skips both axes, so the child keeps its whole position, not just its x.
            if (align == Top || align == Bottom)
                continue;
            const float fg = static_cast<float>(g);
            // Three rows 10 apart have height 20: they land at 10, 0, -10 with reverseY and at
            // -10, 0, 10 without.
            p.y = (reverseY ? height - rowDistance * fg : rowDistance * fg) - height / 2.0f;
            // Left starts each row at 0 and runs right; Right ends it at 0, so three children 10
            // apart land at -20, -10, 0.
            if (align == Left)
                p.x = columnDistance * j;
            else if (align == Right)
                p.x = -columnDistance * (count - 1.0f - j);
            else
                p.x = columnDistance * j -
                      (shortLast ? columnDistance * static_cast<float>(maxColumn - 1) / 2.0f
                                 : columnDistance * (count - 1.0f) / 2.0f);
        } else {
            if (align == Left || align == Right)
                continue;
            p.x = columnDistance * static_cast<float>(g) - width / 2.0f;
            if (align == Top)
                p.y = -rowDistance * (count - 1.0f - j);
            else if (align == Bottom)
                p.y = rowDistance * j;
            else
                p.y = rowDistance * j - (shortLast
                                             ? rowDistance * static_cast<float>(maxRow - 1) / 2.0f
                                             : rowDistance * (count - 1.0f) / 2.0f);
        }
    }
    return current;
}

}  // namespace Utilities::Components
