/*
 * Guards animator writes with a set of hashes filled at registration. registerIfPresent() has to
 * run first for a parameter; the update methods then consult only that set, and return false
 * without touching the animator when the hash is not in it or the animator is null.
 */
#include "kit/characters/animator_parameters.hpp"

#include <algorithm>

#include "engine/animation/animator.hpp"

namespace kit {

bool AnimatorParameters::registerIfPresent(const engine::Animator* animator, std::string_view name,
                                           int& hash, engine::AnimatorParameterType type,
                                           std::set<int>& registered) {
    // Written before the null check, so the caller gets the hash even without an animator.
    hash = engine::Animator::stringToHash(name);
    if (!animator)
        return false;
    const auto& params = animator->parameters();
    const bool present = std::any_of(params.begin(), params.end(), [&](const auto& p) {
        // Name and type must both match: a Float called "Grounded" does not count when a Bool is
        // asked for.
        return p.name == name && p.type == type;
    });
    if (present)
        registered.insert(hash);
    return present;
}

namespace {

// The set keeps no types, so callers must pass each hash to the update method of the type it was
// registered with.
bool usable(const engine::Animator* a, int hash, const std::set<int>& registered) {
    return a && registered.count(hash) > 0;
}

}  // namespace

bool AnimatorParameters::updateBool(engine::Animator* animator, int hash, bool value,
                                    const std::set<int>& registered) {
    if (!usable(animator, hash, registered))
        return false;
    animator->setBool(hash, value);
    return true;
}

bool AnimatorParameters::updateFloat(engine::Animator* animator, int hash, float value,
                                     const std::set<int>& registered) {
    if (!usable(animator, hash, registered))
        return false;
    animator->setFloat(hash, value);
    return true;
}

bool AnimatorParameters::updateInt(engine::Animator* animator, int hash, int value,
                                   const std::set<int>& registered) {
    if (!usable(animator, hash, registered))
        return false;
    animator->setInteger(hash, value);
    return true;
}

bool AnimatorParameters::setTrigger(engine::Animator* animator, int hash,
                                    const std::set<int>& registered) {
    if (!usable(animator, hash, registered))
        return false;
    animator->setTrigger(hash);
    return true;
}

}  // namespace kit
