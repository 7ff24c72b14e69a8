#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/audio_clip.hpp"

namespace engine {

// How one voice sounds; sources recompute it from volume, mute, distance and pan.
struct VoiceSettings {
    float gain = 1.0f;   // 0.. (already includes mute and roll-off)
    float pan = 0.0f;    // -1 left .. 1 right
    float pitch = 1.0f;  // playback speed; 0 holds the voice where it is
    bool loop = false;
};

// The software mixer behind both outputs. Voices play decoded clips at any pitch (linear
// resampling), so a pitch change reaches a sound that is already playing, and the silent output
// can step the very same positions without producing samples. Voice slots grow on demand and are
// reused; a finished voice's id never matches a later voice. Thread-safe: the device thread
// renders while the game thread starts and changes voices.
class Mixer {
public:
    using VoiceId = std::uint64_t;  // 0 is no voice

    explicit Mixer(int outputRate);

    int outputRate() const { return rate_; }

    // `lateBy` is how much of the next advance() had already passed when the sound was asked
    // for (it started part-way through a frame), so the silent output does not count it.
    VoiceId start(std::shared_ptr<const PcmData> pcm, const VoiceSettings& settings,
                  double startSeconds = 0.0, double lateBy = 0.0);
    void set(VoiceId id, const VoiceSettings& settings);
    void stop(VoiceId id);
    void setPaused(VoiceId id, bool paused);
    bool playing(VoiceId id) const;  // also true while paused
    // Seconds into the clip; 0 for a voice that is over.
    double position(VoiceId id) const;
    void seek(VoiceId id, double seconds);
    void stopAll();

    // Holds every voice (the app went to the background).
    void setSuspended(bool suspended);
    void setMasterGain(float gain);
    float masterGain() const;

    // The silent output: moves every voice on by that much time without producing samples.
    void advance(double seconds);
    // The device output: adds `frames` stereo float frames into `out`.
    void render(float* out, std::size_t frames);

    std::size_t voiceSlots() const;
    std::size_t activeVoices() const;

private:
    struct Voice {
        std::shared_ptr<const PcmData> pcm;
        VoiceSettings settings;
        double position = 0.0;  // in clip frames
        double lateBy = 0.0;    // seconds of the next advance() that came before the start
        float gainL = 0.0f, gainR = 0.0f;
        float curL = 0.0f, curR = 0.0f;  // ramped toward gainL/R while rendering
        std::uint32_t generation = 0;
        bool active = false;
        bool paused = false;
        bool rampStarted = false;
    };

    Voice* find(VoiceId id);
    const Voice* find(VoiceId id) const;
    static void applyGains(Voice& v);
    // Moves a voice on by `frames` clip frames; false once it has ended.
    static bool step(Voice& v, double frames);

    int rate_;
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::vector<std::size_t> freeSlots_;
    float master_ = 1.0f;
    bool suspended_ = false;
};

}  // namespace engine
