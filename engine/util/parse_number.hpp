#pragma once

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace engine {

// The whole text as a decimal number of type T: no spaces, no sign but '-', nothing after it,
// in T's range, and finite for floating point ("1e3" and ".5" are fine). Nothing otherwise.
template <class T>
requires(std::is_arithmetic_v<T> &&
         !std::is_same_v<T, bool>) std::optional<T> parseNumber(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || ptr != end)
        return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value))
            return std::nullopt;
    }
    return value;
}

}  // namespace engine
