#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The argument a scene binding passes to a method called by name; monostate for none.
using MethodArg = std::variant<std::monostate, bool, int, float, std::string>;

// "none", "bool", "int", "float" or "string".
std::string_view methodArgTypeName(const MethodArg& arg);

}  // namespace engine
