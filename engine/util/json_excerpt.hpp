#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

namespace engine::json {

// A short one-line JSON text of value for messages. Containers past a few levels show as
// [...] or {...} and the text ends near maxChars with "...", so a damaged value of any size or
// depth quotes in bounded time and stack. Bytes that are not UTF-8 show as U+FFFD; never throws.
std::string excerpt(const nlohmann::json& value, std::size_t maxChars = 80);

}  // namespace engine::json
