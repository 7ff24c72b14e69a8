#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The level objects' component types, for maps and the content check.
void registerObjectTypes(engine::TypeRegistry& registry);

}  // namespace game
