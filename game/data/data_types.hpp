#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The content managers that scenes may hold.
void registerDataTypes(engine::TypeRegistry& registry);

}  // namespace game
