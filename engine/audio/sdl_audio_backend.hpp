#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "engine/audio/audio_backend.hpp"

namespace engine {

// Plays the mixer on the sound device. SDL_mixer owns the device; our mixer is hooked in as its
// music callback, so the device thread pulls samples straight from the voices (SDL_mixer's own
// channels stay unused: our voices grow on demand and take pitch changes mid-sound).
class SdlAudioBackend final : public AudioBackend {
public:
    // Null, with `error` set, when no device can be opened.
    static std::unique_ptr<SdlAudioBackend> open(std::string& error);
    // Opens the device on a thread of its own, as a sound server can take longer to answer than
    // the whole start of the game; until it is open the mixer keeps time silently. A device that
    // does not open logs one warning and leaves the output silent (kind() Silent from then on).
    static std::unique_ptr<SdlAudioBackend> openInBackground();
    // Waits for an opening in progress: SDL_mixer's decoders must not run beside it.
    static void settle();
    ~SdlAudioBackend() override;

    AudioBackendKind kind() const override {
        return failed_.load() ? AudioBackendKind::Silent : AudioBackendKind::Device;
    }
    void frame(double realSeconds) override {
        if (!live_.load())
            mixer().advance(realSeconds);
    }

private:
    SdlAudioBackend();
    // Opens the device and hooks the mixer in; false with `error` set when none opens.
    bool connect(std::string& error);
    static void callback(void* self, unsigned char* stream, int bytes);

    std::atomic<bool> live_{false};
    std::atomic<bool> failed_{false};
    std::thread opener_;
};

}  // namespace engine
