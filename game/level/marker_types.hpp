#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The level markers that maps and scene files may name, with their configurable fields.
void registerMarkerTypes(engine::TypeRegistry& registry);

}  // namespace game
