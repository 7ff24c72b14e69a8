#pragma once

#include "engine/audio/audio_backend.hpp"

namespace engine {

// Produces no samples but moves every voice on as the device would, so "is playing" ends when
// the clip would have ended at its pitch.
class SilentAudioBackend final : public AudioBackend {
public:
    SilentAudioBackend();
    AudioBackendKind kind() const override { return AudioBackendKind::Silent; }
    void frame(double realSeconds) override { mixer().advance(realSeconds); }
};

}  // namespace engine
