#pragma once

namespace engine {

class TypeRegistry;

// Registers the components map building adds that content may also name.
void registerTileMapTypes(TypeRegistry& registry);

}  // namespace engine
