/*
 * Passes one registry through the registration function of each subsystem in turn, physics first
 * and tile maps last; a further subsystem's types need their own call in this list.
 */
#include "engine/platform/engine_types.hpp"

#include "engine/animation/animation_types.hpp"
#include "engine/audio/audio_types.hpp"
#include "engine/particles/particle_types.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/render/render_types.hpp"
#include "engine/tilemap/tile_map_types.hpp"

namespace engine {

void registerEngineTypes(TypeRegistry& registry) {
    registerPhysicsTypes(registry);
    registerRenderTypes(registry);
    registerParticleTypes(registry);
    registerAnimationTypes(registry);
    registerAudioTypes(registry);
    registerTileMapTypes(registry);
}

}  // namespace engine
