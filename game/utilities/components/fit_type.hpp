/*
 * Lists the ways a grid can choose its rows and columns.
 */
#pragma once

namespace Utilities::Components {

enum class FitType { Uniform = 0, Width = 1, Height = 2, FixedRows = 3, FixedColumns = 4 };

}  // namespace Utilities::Components
