#pragma once

#include "engine/audio/mixer.hpp"

namespace engine {

// Both outputs mix float stereo at this rate; the device is opened in exactly this format.
inline constexpr int kOutputRate = 44100;

enum class AudioBackendKind {
    Silent,  // no device: keeps time exactly as a device would (headless runs, tests)
    Device,  // the sound device through SDL_mixer; falls back to Silent when none opens
};

// Where the mixer's output goes. Chosen once at start-up; game code never asks which.
class AudioBackend {
public:
    explicit AudioBackend(int outputRate) : mixer_(outputRate) {}
    virtual ~AudioBackend() = default;
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;

    virtual AudioBackendKind kind() const = 0;
    // Once a frame with the real (unscaled) time that passed.
    virtual void frame(double realSeconds) = 0;

    Mixer& mixer() { return mixer_; }
    const Mixer& mixer() const { return mixer_; }

private:
    Mixer mixer_;
};

}  // namespace engine
