#pragma once

#include <set>
#include <string_view>

#include "engine/animation/animator_parameter.hpp"

namespace engine {
class Animator;
}

namespace kit {

// Characters and abilities talk to animators by parameter hash, and only to the parameters the
// controller actually has: a parameter is registered once if present, and updates of
// unregistered ones are skipped silently (no per-frame warnings for optional parameters).
class AnimatorParameters {
public:
    // Sets `hash` to the name's hash and, when the animator has a parameter of that name and
    // type, adds it to `registered`. True when it was added.
    static bool registerIfPresent(const engine::Animator* animator, std::string_view name,
                                  int& hash, engine::AnimatorParameterType type,
                                  std::set<int>& registered);

    static bool updateBool(engine::Animator* animator, int hash, bool value,
                           const std::set<int>& registered);
    static bool updateFloat(engine::Animator* animator, int hash, float value,
                            const std::set<int>& registered);
    static bool updateInt(engine::Animator* animator, int hash, int value,
                          const std::set<int>& registered);
    static bool setTrigger(engine::Animator* animator, int hash, const std::set<int>& registered);
};

}  // namespace kit
