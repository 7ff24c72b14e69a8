#pragma once

#include <string_view>

namespace engine {

// What a configurable component field holds, as map data and tools see it.
enum class FieldType {
    Bool,
    Int,
    Float,
    String,
    Vector2,
    Vector3,
    Color,
    File,       // a path, kept as text
    ObjectRef,  // a handle to a game object, its transform or one of its components
    Enum,
    List,
    Json,  // a nested JSON object, read by the member type's own readFieldJson
};

// Lower-case name used in error texts and content tools ("bool", "vector2", "object", ...).
std::string_view fieldTypeName(FieldType type);

}  // namespace engine
