#pragma once

namespace engine {

class TypeRegistry;

// Registers the UI components content may create. Canvas takes Renderer's fields when the
// render types are registered first.
void registerUiTypes(TypeRegistry& registry);

}  // namespace engine
