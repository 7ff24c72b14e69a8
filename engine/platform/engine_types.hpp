#pragma once

namespace engine {

class TypeRegistry;

// Every component type the engine offers to content (maps, controllers, scenes): physics,
// drawing, particles, animation and sound. Call once per registry.
void registerEngineTypes(TypeRegistry& registry);

}  // namespace engine
