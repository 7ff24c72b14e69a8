#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_backend.hpp"

namespace engine {

// Plays the mixer on the sound device. SDL_mixer owns the device; our mixer is hooked in as its
// music callback, so the device thread pulls samples straight from the voices (SDL_mixer's own
// channels stay unused: our voices grow on demand and take pitch changes mid-sound).
class SdlAudioBackend final : public AudioBackend {
public:
    // Null, with `error` set, when no device can be opened.
    static std::unique_ptr<SdlAudioBackend> open(std::string& error);
    ~SdlAudioBackend() override;

    AudioBackendKind kind() const override { return AudioBackendKind::Device; }
    void frame(double /*realSeconds*/) override {}

private:
    SdlAudioBackend();
    static void callback(void* self, unsigned char* stream, int bytes);
};

}  // namespace engine
