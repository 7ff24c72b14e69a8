/*
 * Adds the two animation components to a type registry under the names "Animator" and "Animation".
 */
#include "engine/animation/animation_types.hpp"

#include "engine/animation/animation.hpp"
#include "engine/animation/animator.hpp"
#include "engine/types/type_registry.hpp"

namespace engine {

void registerAnimationTypes(TypeRegistry& registry) {
    registry.add<Animator>("Animator");
    registry.add<Animation>("Animation");
}

}  // namespace engine
