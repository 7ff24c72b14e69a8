/*
 * Runs one table of colour texts through parseHexColor and compares the optional result, so
 * accepted and refused texts are checked by the same line.
 */
#include "engine/util/hex_color.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace engine {
namespace {

TEST(HexColorTest, ReadsColourTextsWithAlphaFirstOrLast) {
    struct Case {
        const char* text;
        HexAlpha alpha;
        std::optional<Color> expected;
    };
    // The alpha byte 0x80 is 128, read as 128 / 255, about 0.502 and not exactly 0.5.
    const float half = 128 / 255.0f;
    constexpr HexAlpha first = HexAlpha::First;
    constexpr HexAlpha last = HexAlpha::Last;
    // Six digits mean alpha 1 in either order. A missing #, a digit count such as 4 or 7, and a
    // letter past f give nullopt.
    const Case cases[] = {
        {"#ff0000", first, Color(1, 0, 0, 1)},
        {"#00FF00", first, Color(0, 1, 0, 1)},
        {"#800000ff", first, Color(0, 0, 1, half)},  // Tiled and scene fields: alpha first
        {"#00000000", first, Color(0, 0, 0, 0)},
        {"#0000ff80", last, Color(0, 0, 1, half)},  // skeleton files: alpha last
        {"#0000ff", last, Color(0, 0, 1, 1)},
        {"ff0000", first, std::nullopt},
        {"#ff00", first, std::nullopt},
        {"#ff00000", first, std::nullopt},
        {"#ff00000", last, std::nullopt},
        {"#gg0000", first, std::nullopt},
        {"#ff0000zz", last, std::nullopt},
        {"", first, std::nullopt},
        {"#", last, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseHexColor(c.text, c.alpha), c.expected);
    }
}

}  // namespace
}  // namespace engine
