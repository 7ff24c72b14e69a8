/*
 * Names three resize modes with fixed values, so reordering them changes no number.
 */
#pragma once

namespace Utilities::Components {

enum class AutoResizeType { None = 0, FixedWith = 1, FixedHeight = 2 };

}  // namespace Utilities::Components
