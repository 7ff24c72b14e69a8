#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/types/field_type.hpp"
#include "engine/types/ref_resolver.hpp"

namespace engine {

class Component;

// One configurable field of a component type. The map loader, the content checks and the
// tests all read these, so this is the only place a field's name, type and default live.
struct FieldInfo {
    // Both get the FieldInfo they belong to, for the enum names and the reference target.
    // The setter returns an error text (empty on success) and leaves the field as it was on
    // error.
    using Setter = std::function<std::string(const FieldInfo&, Component&, const nlohmann::json&,
                                             const RefResolver&)>;
    using Getter = std::function<nlohmann::json(const FieldInfo&, const Component&)>;

    std::string name;
    FieldType type = FieldType::Bool;
    // The type of each element for lists; the same as `type` otherwise.
    FieldType elementType = FieldType::Bool;
    // Enums (and lists of enums): each name and the value it stands for. A value listed twice
    // reads under both names and is written under the first.
    std::vector<std::string> enumNames;
    std::vector<long long> enumValues;
    // Object references: "GameObject", "Transform" or the registered name of a component type
    // (the C++ name until that type is registered).
    std::string refTarget;
    std::optional<std::type_index> refComponent;  // set when the target is a component type
    // What a freshly constructed component holds, in the same JSON form setField accepts.
    nlohmann::json defaultValue;
    std::string description;
    std::string declaredBy;  // registered name of the type that declared it
    Setter set;
    Getter get;
};

}  // namespace engine
