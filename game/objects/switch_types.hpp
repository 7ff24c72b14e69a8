#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The props and switches' component types, by class name.
void registerSwitchTypes(engine::TypeRegistry& registry);

}  // namespace game
