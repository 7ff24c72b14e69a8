#include "engine/util/hex_color.hpp"

#include <array>
#include <cstddef>

namespace engine {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Color> parseHexColor(std::string_view text, HexAlpha alpha) {
    if (text.empty() || text.front() != '#')
        return std::nullopt;
    text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8)
        return std::nullopt;
    std::array<int, 4> bytes{0, 0, 0, 255};  // as written, alpha last when there is none
    for (std::size_t i = 0; i * 2 < text.size(); ++i) {
        const int hi = hexDigit(text[i * 2]);
        const int lo = hexDigit(text[i * 2 + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        bytes[i] = hi * 16 + lo;
    }
    // Alpha-first text reads a, r, g, b: turn it to r, g, b, a.
    if (text.size() == 8 && alpha == HexAlpha::First)
        bytes = {bytes[1], bytes[2], bytes[3], bytes[0]};
    auto unit = [](int b) { return static_cast<float>(b) / 255.0f; };
    return Color(unit(bytes[0]), unit(bytes[1]), unit(bytes[2]), unit(bytes[3]));
}

}  // namespace engine
