#pragma once

#include <string>
#include <string_view>

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

// The stable hash of a parameter or state name (32-bit FNV-1a): the same in every run, so it
// may be stored.
int animatorNameHash(std::string_view name);

// "float", "int", "bool" or "trigger".
std::string_view animatorParameterTypeName(AnimatorParameterType type);

// A parameter a controller declares, with the value it starts from.
struct AnimatorParameter {
    std::string name;
    int hash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

}  // namespace engine
