#include "engine/particles/particle_types.hpp"

#include "engine/particles/particle_system.hpp"
#include "engine/types/type_registry.hpp"

namespace engine {

void registerParticleTypes(TypeRegistry& registry) {
    registry.add<ParticleSystem>("ParticleSystem");
}

}  // namespace engine
