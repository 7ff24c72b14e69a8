/*
 * Holds configuration values as text and reads numbers out of that text on demand, so 5 and "5" in
 * the JSON give the same integer.
 */
#include "services/analytics/config_value.hpp"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace services {

ConfigValue ConfigValue::fromJson(const nlohmann::json& value, Source source) {
    if (value.is_string())
        return {value.get<std::string>(), source};
    if (value.is_null())
        return {std::string(), source};
    return {value.dump(), source};
}

std::optional<std::int64_t> ConfigValue::tryInt64() const {
    std::int64_t v = 0;
    const char* begin = text_.data();
    const char* end = begin + text_.size();
    const auto [ptr, ec] = std::from_chars(begin, end, v);
    // from_chars stops at the first character it cannot use without an error, so the end check is
    // what turns away "12px" and "1.5".
    if (ec != std::errc{} || ptr != end || text_.empty())
        return std::nullopt;
    return v;
}

std::optional<double> ConfigValue::tryDouble() const {
    if (text_.empty())
        return std::nullopt;
    std::size_t used = 0;
    try {
        const double d = std::stod(text_, &used);
        if (used != text_.size() || !std::isfinite(d))
            return std::nullopt;
        return d;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace services
