/*
 * Registers ParticleSystem with Renderer as its base, first registering the render types if
 * Renderer is not in the registry yet.
 */
#include "engine/particles/particle_types.hpp"

#include "engine/particles/particle_system.hpp"
#include "engine/render/render_types.hpp"
#include "engine/render/renderer.hpp"
#include "engine/types/type_registry.hpp"

namespace engine {

void registerParticleTypes(TypeRegistry& registry) {
    if (!registry.find("Renderer"))
        registerRenderTypes(registry);
    registry.add<ParticleSystem, Renderer>("ParticleSystem");
}

}  // namespace engine
