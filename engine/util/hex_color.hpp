#pragma once

#include <optional>
#include <string_view>

#include "engine/math/color.hpp"

namespace engine {

// Where a colour text with four bytes keeps its alpha.
enum class HexAlpha {
    First,  // "#AARRGGBB": Tiled maps and scene fields
    Last,   // "#RRGGBBAA": skeleton files
};

// "#RRGGBB", or the four-byte form, digits in either case; channels scaled to [0, 1] as stored.
// Nothing for any other text.
std::optional<Color> parseHexColor(std::string_view text, HexAlpha alpha = HexAlpha::First);

}  // namespace engine
