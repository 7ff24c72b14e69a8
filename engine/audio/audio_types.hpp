#pragma once

namespace engine {

class TypeRegistry;

// Registers the audio components content may create: AudioSource and AudioListener.
void registerAudioTypes(TypeRegistry& registry);

}  // namespace engine
