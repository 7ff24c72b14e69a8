/*
 * Finds a type's fields and methods by exact name with a linear scan, giving null when nothing
 * matches.
 */
#include "engine/types/type_info.hpp"

namespace engine {

// The pointer leads into `fields` and can dangle once that vector grows.
const FieldInfo* TypeInfo::field(std::string_view fieldName) const {
    for (const FieldInfo& f : fields) {
        if (f.name == fieldName)
            return &f;
    }
    return nullptr;
}

const MethodInfo* TypeInfo::method(std::string_view methodName) const {
    for (const MethodInfo& m : methods) {
        if (m.name == methodName)
            return &m;
    }
    return nullptr;
}

}  // namespace engine
