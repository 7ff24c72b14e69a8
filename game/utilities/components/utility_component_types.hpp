#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The buttons, toggles and tabs of the menus. Register the engine's UI types first so these
// take their bases' fields.
void registerUtilityComponentTypes(engine::TypeRegistry& registry);

}  // namespace game
