/*
 * Plays sound effects on a growing pool of audio sources and passes music to the engine's single
 * stream. playSound and playSound3D only build options for play, which asks freeSlot for a slot,
 * sets up its source and records in the slot how it is used. Slots go back to the pool through
 * release: onUpdate does this for one-shots that ended, while loops wait for a stop call or for
 * onSceneLoaded. onCreate claims the shared instance, reads the stored switches and adds the scene
 * hook those loops rely on.
 */
#include "kit/sound/sound_manager.hpp"

#include <algorithm>

#include "engine/assets/resources.hpp"
#include "engine/audio/audio.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/settings/settings.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/util/log.hpp"

namespace kit {

using engine::AudioSource;
using engine::Ref;

// Copies the settings but not the pool, play count, vibration handler or scene hook. The copy
// therefore has no hold on the original's sources, and onCreate adds a hook if the copy becomes
// the instance.
SoundManager::SoundManager(const SoundManager& other)
    : engine::Component(other),
      musicOn_(other.musicOn_),
      sfxOn_(other.sfxOn_),
      vibrationOn_(other.vibrationOn_),
      buttonSound_(other.buttonSound_),
      sfxVolume_(other.sfxVolume_),
      musicVolume_(other.musicVolume_),
      maxSources_(other.maxSources_) {}

SoundManager::~SoundManager() = default;

void SoundManager::describe(engine::TypeBuilder<SoundManager>& t) {
    t.field("buttonSound", &SoundManager::buttonSound_, "clip played by playButtonSound")
        .field("sfxVolume", &SoundManager::sfxVolume_, "level of every sound effect, 0..1")
        .field("musicVolume", &SoundManager::musicVolume_, "level of the music, 0..1")
        .field("maxSources", &SoundManager::maxSources_,
               "effects that may sound at once; the oldest one-shot gives way")
        .method("PlayButtonSound", &SoundManager::playButtonSound)
        .method("SetMusicOn", &SoundManager::setMusicOn)
        .method("SetSfxOn", &SoundManager::setSfxOn)
        .method("SetVibrationOn", &SoundManager::setVibrationOn);
}

void SoundManager::onCreate() {
    // A second manager leaves before it touches the music or adds a hook, so the first one's state
    // is undisturbed. onDestroy clears instance_ only for its holder, so removing the duplicate
    // keeps the first reachable.
    if (instance_ && instance_.tryGet() != this) {
        engine::GameObject::destroy(gameObject());
        return;
    }
    instance_ = this;
    gameObject()->keepAcrossScenes();
    if (engine::Settings::inUse()) {
        musicOn_ = engine::Settings::getInt(kMusicKey, 1) != 0;
        sfxOn_ = engine::Settings::getInt(kSfxKey, 1) != 0;
        vibrationOn_ = engine::Settings::getInt(kVibrationKey, 1) != 0;
    }
    applyMusicSettings();
    if (auto* app = engine::Application::tryCurrent()) {
        app_ = app;
        sceneHook_ =
            engine::FrameHook(*app, engine::AppPhase::SceneLoaded, [this] { onSceneLoaded(); });
    }
}

void SoundManager::onDestroy() {
    // The hook's callback captures this, so it has to go before the manager does.
    sceneHook_.remove();
    app_ = nullptr;
    if (instance_.tryGet() == this)
        instance_.reset();
}

void SoundManager::store(std::string_view key, bool value) const {
    if (engine::Settings::inUse())
        engine::Settings::setInt(key, value ? 1 : 0);
}

void SoundManager::applyMusicSettings() const {
    if (auto* audio = engine::Audio::current()) {
        audio->music().setMuted(!musicOn_);
        audio->music().setVolume(musicVolume_);
    }
}

Ref<AudioSource> SoundManager::playSound(const engine::AudioClip* clip, engine::Vector3 position,
                                         bool loop) {
    SoundOptions o;
    o.loop = loop;
    return play(clip, position, o);
}

Ref<AudioSource> SoundManager::playSound3D(const engine::AudioClip* clip, engine::Vector3 position,
                                           float maxDistance, bool loop, float volume) {
    SoundOptions o;
    o.spatialBlend = 1.0f;
    o.maxDistance = maxDistance;
    o.loop = loop;
    o.volume = volume;
    return play(clip, position, o);
}

int SoundManager::freeSlot() {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (!slots_[i].source)
            continue;
        if (!slots_[i].busy)
            return static_cast<int>(i);
    }
    // The floor of 1 is repeated here because describe exposes maxSources_ itself, past the check
    // in setMaxSources. Lowering the limit stops growth but leaves sources already made in the
    // pool.
    if (static_cast<int>(slots_.size()) < std::max(1, maxSources_)) {
        auto* o = engine::GameObject::create("Sound", gameObject()->scene());
        o->transform().setParent(&transform(), false);
        // The pool is the manager's own business: searches for sources do not list it.
        o->setHidden(true);
        Slot s;
        s.source = o->addComponent<AudioSource>();
        slots_.push_back(std::move(s));
        return static_cast<int>(slots_.size() - 1);
    }
    // Full: the oldest one-shot gives way; loops are never cut short.
    int oldest = -1;
    // The lowest startedAt is the oldest: with a loop stamped 3 and one-shots stamped 5 and 8, the
    // one stamped 5 is stopped and its slot reused. If loops hold every source, oldest stays -1.
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const Slot& s = slots_[i];
        if (s.source && !s.loop &&
            (oldest < 0 || s.startedAt < slots_[static_cast<std::size_t>(oldest)].startedAt))
            oldest = static_cast<int>(i);
    }
    if (oldest >= 0)
        release(slots_[static_cast<std::size_t>(oldest)]);
    return oldest;
}

// Also copes with a source that no longer exists, since the slot's flags are reset either way. The
// source object itself stays for the next play.
void SoundManager::release(Slot& slot) {
    if (auto* src = slot.source.tryGet()) {
        src->stop();
        src->setClip(nullptr);
    }
    slot.busy = false;
    slot.loop = false;
    slot.scene = nullptr;
}

Ref<AudioSource> SoundManager::play(const engine::AudioClip* clip, engine::Vector3 position,
                                    const SoundOptions& options) {
    if (!sfxOn_ || !clip || !gameObject())
        return {};
    // Sources of a destroyed object (a scene wiped the hierarchy by hand) are dropped.
    std::erase_if(slots_, [](const Slot& s) { return !s.source; });
    const int index = freeSlot();
    if (index < 0) {
        engine::Log::warning("SoundManager: every one of {} sources holds a loop; '{}' not played",
                             maxSources_, clip->name());
        return {};
    }
    // Taken after freeSlot, because a push_back there can move the slots and leave an earlier
    // reference dangling.
    Slot& slot = slots_[static_cast<std::size_t>(index)];
    AudioSource* src = slot.source.get();
    src->transform().setPosition(position);
    src->setClip(clip);
    src->setLoop(options.loop);
    src->setPitch(options.pitch);
    src->setPan(options.pan);
    src->setSpatialBlend(options.spatialBlend);
    src->setMaxDistance(options.maxDistance);
    // The manager's volume is multiplied in once: 0.5 in the options at sfxVolume_ 0.5 gives 0.25,
    // and a later setSfxVolume does not change a sound already started.
    src->setVolume(options.volume * sfxVolume_);
    src->play();
    slot.busy = true;
    slot.loop = options.loop;
    slot.startedAt = ++plays_;
    const auto* scenes = app_ ? &app_->scenes() : nullptr;
    slot.scene = scenes ? scenes->activeScene() : nullptr;
    return slot.source;
}

void SoundManager::stopLoopingSound(Ref<AudioSource>& source) {
    // Only a busy loop slot matches, so a handle to a one-shot stops nothing, yet the caller's
    // handle is cleared in either case.
    for (Slot& s : slots_) {
        if (s.busy && s.loop && s.source == source) {
            release(s);
            break;
        }
    }
    source.reset();
}

void SoundManager::stopAllLoopingSounds() {
    for (Slot& s : slots_) {
        if (s.busy && s.loop)
            release(s);
    }
}

void SoundManager::stopAllSounds() {
    for (Slot& s : slots_) {
        if (s.busy)
            release(s);
    }
}

void SoundManager::onSceneLoaded() {
    const engine::Scene* now = app_ ? app_->scenes().activeScene() : nullptr;
    for (Slot& s : slots_) {
        // Scene pointers are compared here, not followed, so the one kept in a slot may outlive
        // its scene. A loop already started in the newly active scene matches and keeps playing.
        if (s.busy && s.loop && s.scene != now)
            release(s);
    }
}

void SoundManager::onUpdate() {
    for (Slot& s : slots_) {
        if (!s.busy || s.loop)
            continue;
        const AudioSource* src = s.source.tryGet();
        if (!src || !src->isPlaying())
            release(s);
    }
}

void SoundManager::playMusic(const engine::AudioClip* clip, double fadeSeconds, bool loop) {
    auto* audio = engine::Audio::current();
    if (!audio)
        return;
    // Set before play so that a track started with music off is muted from the outset.
    applyMusicSettings();
    audio->music().play(clip, fadeSeconds, loop);
}

void SoundManager::stopMusic(double fadeSeconds) {
    if (auto* audio = engine::Audio::current())
        audio->music().stop(fadeSeconds);
}

void SoundManager::setMusicOn(bool on) {
    musicOn_ = on;
    applyMusicSettings();
    store(kMusicKey, on);
}

void SoundManager::setSfxOn(bool on) {
    sfxOn_ = on;
    if (!on)
        stopAllLoopingSounds();
    store(kSfxKey, on);
}

void SoundManager::setVibrationOn(bool on) {
    vibrationOn_ = on;
    store(kVibrationKey, on);
}

void SoundManager::vibrate() {
    if (vibrationOn_ && vibrate_)
        vibrate_();
}

void SoundManager::playButtonSound() {
    // Checked before loading, so an unset or switched-off button sound costs no resource lookup
    // and logs no warning.
    if (buttonSound_.empty() || !sfxOn_)
        return;
    const auto* clip = engine::Resources::load<engine::AudioClip>(buttonSound_);
    if (!clip) {
        engine::Log::warning("SoundManager: button sound '{}' not found", buttonSound_);
        return;
    }
    playSound(clip, transform().position());
}

void SoundManager::setSfxVolume(float volume) {
    sfxVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

void SoundManager::setMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    applyMusicSettings();
}

int SoundManager::oneShotsPlaying() const {
    return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) {
        // busy alone is not enough: a one-shot that has ended stays busy until the next onUpdate
        // releases it.
        return s.busy && !s.loop && s.source && s.source->isPlaying();
    }));
}

int SoundManager::loopsPlaying() const {
    return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) {
        return s.busy && s.loop && s.source && s.source->isPlaying();
    }));
}

}  // namespace kit
