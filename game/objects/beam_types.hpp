#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The light-beam pieces' component types, for maps and the content check.
void registerBeamTypes(engine::TypeRegistry& registry);

}  // namespace game
