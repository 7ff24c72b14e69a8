/*
 * Ties the silent backend to the rate the real device uses.
 */
#include "engine/audio/silent_audio_backend.hpp"

namespace engine {

SilentAudioBackend::SilentAudioBackend() : AudioBackend(kOutputRate) {}

}  // namespace engine
