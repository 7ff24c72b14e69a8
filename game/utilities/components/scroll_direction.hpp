/*
 * Gives the two scroll axes fixed numbers, 0 and 1.
 */
#pragma once

namespace Utilities::Components {

enum class ScrollDirection { Horizontal = 0, Vertical = 1 };

}  // namespace Utilities::Components
