/*
 * Turns JSON values into the text a ConfigValue carries and reads that text back as numbers, so
 * the string "5" and the number 5 read alike.
 */
#include "services/analytics/config_value.hpp"

#include <nlohmann/json.hpp>

#include "engine/util/parse_number.hpp"

namespace services {

ConfigValue ConfigValue::fromJson(const nlohmann::json& value, Source source) {
    if (value.is_string())
        return {value.get<std::string>(), source};
    // Without this case dump() would give the text "null".
    if (value.is_null())
        return {std::string(), source};
    return {value.dump(), source};
}

std::optional<std::int64_t> ConfigValue::tryInt64() const {
    return engine::parseNumber<std::int64_t>(text_);
}

std::optional<double> ConfigValue::tryDouble() const {
    return engine::parseNumber<double>(text_);
}

}  // namespace services
