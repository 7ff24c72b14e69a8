#pragma once

#include <vector>

#include "engine/math/vector2.hpp"

namespace Utilities::Components {

// The table arithmetic the world and UI table layouts share: how n children split into groups
// (rows of `maxColumn` or columns of `maxRow`) and where each lands.
struct TableGrid {
    // Alignment values of both table layouts.
    enum Align { Top = 0, Bottom = 1, Left = 2, Right = 3, Center = 4 };

    int columns = 0;  // a
    int rows = 0;     // b
    float width = 0.0f;
    float height = 0.0f;
    std::vector<int> groupOf;  // each child's group
    std::vector<int> indexIn;  // each child's index in its group
    std::vector<int> groupSize;

    // A count of 0 for the group size counts as 1. No children make an empty grid (0 x 0,
    // no groups), not a division by zero.
    static TableGrid Build(int n, bool horizontal, int& maxColumn, int& maxRow,
                           float columnDistance, float rowDistance);

    // Targets for the children, starting from `current` (alignments that do not apply to the
    // layout leave a child where it is). `lastRowRule` lines a short last group up under the
    // full ones; `reverseY` counts rows down from the top.
    std::vector<engine::Vector2> Place(std::vector<engine::Vector2> current, bool horizontal,
                                       int align, int maxColumn, int maxRow, float columnDistance,
                                       float rowDistance, bool reverseY, bool lastRowRule) const;
};

}  // namespace Utilities::Components
