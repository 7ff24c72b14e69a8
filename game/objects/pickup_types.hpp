#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The pickups' component types, for maps and the content check.
void registerPickupTypes(engine::TypeRegistry& registry);

}  // namespace game
