#pragma once

#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/mixer.hpp"

namespace engine {

// The one music stream: a track at a time, with fade-in, fade-out and cross-fade over real
// seconds (fades go on while the game is paused). During a cross-fade the old track keeps
// sounding until its fade ends; clip() is already the new one.
class MusicPlayer {
public:
    explicit MusicPlayer(Mixer& mixer) : mixer_(&mixer) {}

    // Starts `clip`, fading it in over `fadeSeconds`; a track already playing fades out over the
    // same time. Asking for the track that is already playing keeps it going (it fades back up
    // if it was fading out). Null stops the music like stop(fadeSeconds).
    void play(const AudioClip* clip, double fadeSeconds = 0.0, bool loop = true);
    void stop(double fadeSeconds = 0.0);

    // True while any music sounds, a track fading out included.
    bool isPlaying() const;
    const AudioClip* clip() const { return current_.clip; }
    // Seconds into the current track.
    double time() const;
    // The fade level of the current track, 0..1.
    float fadeLevel() const { return current_.level; }

    void setVolume(float volume);
    float volume() const { return volume_; }
    void setMuted(bool muted);
    bool muted() const { return muted_; }

    // Once a frame with the real time that passed.
    void update(double seconds);
    // Drops every track without touching the mixer (it is going away).
    void forget();

private:
    struct Track {
        const AudioClip* clip = nullptr;
        Mixer::VoiceId voice = 0;
        bool loop = true;
        float level = 0.0f;
        float from = 0.0f;
        float to = 0.0f;
        double fadeLength = 0.0;
        double fadeElapsed = 0.0;
    };

    static void fadeTo(Track& t, float target, double seconds);
    void push(const Track& t) const;

    Mixer* mixer_;
    Track current_;
    std::vector<Track> leaving_;
    float volume_ = 1.0f;
    bool muted_ = false;
};

}  // namespace engine
