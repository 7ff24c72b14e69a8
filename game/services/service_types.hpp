#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The service managers and overlays that scenes may hold.
void registerServiceTypes(engine::TypeRegistry& registry);

}  // namespace game
