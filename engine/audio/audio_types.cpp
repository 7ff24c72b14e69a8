/*
 * Binds each audio component class to the string name under which the type registry will know it.
 */
#include "engine/audio/audio_types.hpp"

#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/types/type_registry.hpp"

namespace engine {

void registerAudioTypes(TypeRegistry& registry) {
    registry.add<AudioSource>("AudioSource");
    registry.add<AudioListener>("AudioListener");
}

}  // namespace engine
