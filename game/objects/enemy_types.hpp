#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The creatures' component types, for maps and the content check.
void registerEnemyTypes(engine::TypeRegistry& registry);

}  // namespace game
