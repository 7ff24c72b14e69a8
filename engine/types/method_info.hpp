#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/types/field_type.hpp"
#include "engine/types/method_arg.hpp"

namespace engine {

class Component;

// A method scenes may call by name.
struct MethodInfo {
    std::string name;
    // Bool, Int, Float or String; empty for a method without arguments.
    std::optional<FieldType> argument;
    std::string declaredBy;
    // Called with an argument already checked against `argument`.
    std::function<void(Component&, const MethodArg&)> invoke;
};

}  // namespace engine
