#pragma once

namespace engine {
class TypeRegistry;
}

namespace kit {

// Registers the kit components content may create.
void registerKitTypes(engine::TypeRegistry& registry);

}  // namespace kit
