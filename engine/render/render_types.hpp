#pragma once

namespace engine {

class TypeRegistry;

// Registers Camera and the renderers content may create, with their configurable fields.
void registerRenderTypes(TypeRegistry& registry);

}  // namespace engine
