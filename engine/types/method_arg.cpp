/*
 * Names an argument's type from its variant index, so the cases must follow the order of
 * alternatives in MethodArg.
 */
#include "engine/types/method_arg.hpp"

namespace engine {

std::string_view methodArgTypeName(const MethodArg& arg) {
    switch (arg.index()) {
        case 1:
            return "bool";
        case 2:
            return "int";
        case 3:
            return "float";
        case 4:
            return "string";
        default:
            return "none";
    }
}

}  // namespace engine
