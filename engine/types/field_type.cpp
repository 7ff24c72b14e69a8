/*
 * Maps a field type to the fixed word that error texts and tools show; the views point to string
 * literals, so they stay valid for the whole run.
 */
#include "engine/types/field_type.hpp"

namespace engine {

std::string_view fieldTypeName(FieldType type) {
    switch (type) {
        case FieldType::Bool:
            return "bool";
        case FieldType::Int:
            return "int";
        case FieldType::Float:
            return "float";
        case FieldType::String:
            return "string";
        case FieldType::Vector2:
            return "vector2";
        case FieldType::Vector3:
            return "vector3";
        case FieldType::Color:
            return "color";
        case FieldType::File:
            return "file";
        case FieldType::ObjectRef:
            return "object";
        case FieldType::Enum:
            return "enum";
        case FieldType::List:
            return "list";
        case FieldType::Json:
            return "json";
    }
    // Reached only by a value cast from outside the enumerators. With no default case, compilers
    // can warn when a new enumerator is missing above.
    return "?";
}

}  // namespace engine
