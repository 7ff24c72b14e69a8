/*
 * Owns the one Audio object of the process and drives it once a frame. open() picks a backend,
 * falling back to silence, and installs the system; the hook from attach() then measures real time
 * and calls update(), which advances the backend, the music and the sources in that order. The
 * hook looks up Audio::current() each time, so the system can be closed or reopened while the hook
 * stays in place.
 */
#include "engine/audio/audio.hpp"

#include <algorithm>
#include <atomic>
#include <string>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/sdl_audio_backend.hpp"
#include "engine/audio/silent_audio_backend.hpp"
#include "engine/audio/sound_generator.hpp"
#include "engine/core/application.hpp"
#include "engine/util/log.hpp"

namespace engine {
namespace {

std::unique_ptr<Audio>& installed() {
    static std::unique_ptr<Audio> a;
    return a;
}

// Numbering starts at 1, so the 0 a new AudioSource holds matches no session.
std::uint64_t nextSession() {
    static std::atomic<std::uint64_t> n{1};
    return n.fetch_add(1);
}

}  // namespace

// music_ is built from the backend's mixer, so backend_ must stay declared before it; that order
// also destroys music_ first.
Audio::Audio(std::unique_ptr<AudioBackend> backend)
    : backend_(std::move(backend)), music_(backend_->mixer()), session_(nextSession()) {}

Audio::~Audio() {
    music_.forget();
    backend_->mixer().stopAll();
}

Audio& Audio::open(AudioBackendKind kind, bool preloadSounds, bool deviceInBackground) {
    // The old system is destroyed before a new backend is opened, so the two never coexist.
    close();
    std::unique_ptr<AudioBackend> backend;
    if (kind == AudioBackendKind::Device && deviceInBackground) {
        backend = SdlAudioBackend::openInBackground();
    } else if (kind == AudioBackendKind::Device) {
        std::string error;
        backend = SdlAudioBackend::open(error);
        if (!backend)
            Log::warning("no sound device ({}); playing silently", error);
    }
    if (!backend)
        backend = std::make_unique<SilentAudioBackend>();
    installed().reset(new Audio(std::move(backend)));
    // Without this, opening 12 s into the app would make lateBy() report 12 s until the first
    // update.
    if (Application* app = Application::tryCurrent())
        installed()->lastFrameTime_ = app->timeState().unscaledTime;
    AudioClip::installLoader();
    if (preloadSounds)
        SoundGenerator::preloadAll();
    return *installed();
}

void Audio::close() {
    installed().reset();
}

Audio* Audio::current() {
    return installed().get();
}

int Audio::attach(Application& app) {
    return app.addHook(AppPhase::EndOfFrame, [&app, last = app.timeState().unscaledTime,
                                              wasPaused = app.paused()]() mutable {
        double now = app.timeState().unscaledTime;
        double step = now - last;
        // Moved on even with no system installed, so one opened later does not receive the whole
        // gap as its first step.
        last = now;
        if (Audio* a = Audio::current()) {
            // Sound holds while the app is in the background and picks up where it was.
            if (app.paused() != wasPaused) {
                wasPaused = app.paused();
                a->setSuspended(wasPaused);
            }
            a->update(step);
        }
    });
}

double Audio::lateBy() const {
    Application* app = Application::tryCurrent();
    // With the last update at 10.000 and the app's clock now at 10.016, the answer is 0.016;
    // between that frame's update and the next clock change it is 0.
    return app ? std::max(0.0, app->timeState().unscaledTime - lastFrameTime_) : 0.0;
}

void Audio::update(double realSeconds) {
    // Stamped before the steps below, so a sound they start is not counted as late.
    if (Application* app = Application::tryCurrent())
        lastFrameTime_ = app->timeState().unscaledTime;
    backend_->frame(realSeconds);
    music_.update(realSeconds);
    AudioSource::refreshAll();
}

void Audio::setMasterVolume(float volume) {
    mixer().setMasterGain(volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume));
}

std::optional<Vector2> Audio::listenerPosition() {
    return AudioListener::activePosition();
}

}  // namespace engine
