#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The character components content may create by name.
void registerCharacterTypes(engine::TypeRegistry& registry);

}  // namespace game
