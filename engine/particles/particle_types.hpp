#pragma once

namespace engine {

class TypeRegistry;

// Adds the particle component types content may create.
void registerParticleTypes(TypeRegistry& registry);

}  // namespace engine
