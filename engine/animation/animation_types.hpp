#pragma once

namespace engine {

class TypeRegistry;

// Animator and Animation, for content that creates them.
void registerAnimationTypes(TypeRegistry& registry);

}  // namespace engine
