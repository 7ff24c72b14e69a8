#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace services {

// One remote-configuration value. Values travel as text; readings that do not fit say so.
class ConfigValue {
public:
    enum class Source { Static, Default, Remote };

    ConfigValue() = default;
    ConfigValue(std::string text, Source source) : text_(std::move(text)), source_(source) {}
    // Text form of a JSON value: strings as they are, numbers and booleans as written.
    static ConfigValue fromJson(const nlohmann::json& value, Source source);

    const std::string& text() const { return text_; }
    Source source() const { return source_; }
    // The whole text as a decimal 64-bit integer; empty when it is anything else.
    std::optional<std::int64_t> tryInt64() const;
    // The whole text as a finite decimal number.
    std::optional<double> tryDouble() const;

private:
    std::string text_;
    Source source_ = Source::Static;
};

}  // namespace services
