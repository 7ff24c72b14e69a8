#pragma once

namespace game {

// A danger beam's colour, matched against a figure's swap order: Red kills the first figure,
// Blue the second, Green either.
enum class BeamColor { Red = 0, Blue = 1, Green = 2 };

}  // namespace game
