#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/audio/audio_backend.hpp"
#include "engine/audio/music_player.hpp"
#include "engine/math/vector2.hpp"

namespace engine {

class Application;

// The sound system of the process: the output chosen at start-up, the mixer, the music stream
// and the per-frame refresh of every audio source. Installed once with open(); until then
// sources stay quiet and report nothing playing.
class Audio {
public:
    // Installs the system (closing one already open). Device falls back to Silent, with one
    // logged line, when no sound device opens. Clips load through Resources from then on, and
    // the built-in synthesised sounds are made now unless `preloadSounds` is false. With
    // `deviceInBackground` the device opens on a thread of its own while the game goes on
    // silently (the fallback's line is logged from there).
    static Audio& open(AudioBackendKind kind, bool preloadSounds = true,
                       bool deviceInBackground = false);
    static void close();
    static Audio* current();

    // Adds the once-a-frame refresh to the app's end of frame; removeHook(id) takes it off.
    // It runs on real time, so sounds and fades go on at time scale 0.
    static int attach(Application& app);

    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    AudioBackendKind backendKind() const { return backend_->kind(); }
    Mixer& mixer() { return backend_->mixer(); }
    MusicPlayer& music() { return music_; }

    // Moves the silent output's clock on, runs music fades and refreshes every source's
    // distance, follow target and finished one-shots.
    void update(double realSeconds);

    void setMasterVolume(float volume);
    float masterVolume() const { return mixer().masterGain(); }
    const Mixer& mixer() const { return backend_->mixer(); }
    // Holds every sound while the app is in the background.
    void setSuspended(bool suspended) { mixer().setSuspended(suspended); }

    // How far into the current frame a sound asked for now starts, so the silent output times
    // it from the frame it was asked in, whether that was during the frame or between frames.
    double lateBy() const;

    // Changes on every open, so voices of an earlier system are never mistaken for new ones.
    std::uint64_t session() const { return session_; }

    // Where sounds are heard from: the active AudioListener, in the xy plane.
    static std::optional<Vector2> listenerPosition();

private:
    explicit Audio(std::unique_ptr<AudioBackend> backend);

    std::unique_ptr<AudioBackend> backend_;
    MusicPlayer music_;
    std::uint64_t session_;
    double lastFrameTime_ = 0.0;  // the app's real time at the last update
};

}  // namespace engine
