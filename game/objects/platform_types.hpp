#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The platforms' component types, for maps and the content check.
void registerPlatformTypes(engine::TypeRegistry& registry);

}  // namespace game
