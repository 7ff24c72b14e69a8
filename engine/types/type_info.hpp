#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/types/field_info.hpp"
#include "engine/types/method_info.hpp"

namespace engine {

class Component;
class GameObject;

// A registered component type. Fields and methods include those of the base, base first.
struct TypeInfo {
    TypeInfo(std::string typeName, std::type_index typeIndex)
        : name(std::move(typeName)), type(typeIndex) {}

    std::string name;
    std::string base;  // registered name of the base type; empty without one
    std::type_index type;
    // Adds one to the object; empty for types that cannot be constructed (abstract bases).
    std::function<Component*(GameObject&)> create;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* field(std::string_view fieldName) const;
    const MethodInfo* method(std::string_view methodName) const;
};

}  // namespace engine
