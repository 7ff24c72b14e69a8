#pragma once

namespace engine {

class TypeRegistry;

// Registers the physics components that content may create, with their configurable fields.
void registerPhysicsTypes(TypeRegistry& registry);

}  // namespace engine
