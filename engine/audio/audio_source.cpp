/*
 * Plays clips through the current Audio system, with one main voice that may loop and a list of
 * one-shots that each keep their own volume scale. Voices are known only by mixer ids, and
 * liveMixer() gives null once the system that issued them is gone. Setters push changed settings
 * to the voices at once, while refreshAll(), called from Audio::update(), does it each frame
 * because source and listener may have moved.
 */
#include "engine/audio/audio_source.hpp"

#include <algorithm>
#include <cmath>

#include "engine/assets/resources.hpp"
#include "engine/audio/audio.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/util/log.hpp"

namespace engine {
namespace {

std::vector<AudioSource*>& enabledSources() {
    static std::vector<AudioSource*> list;
    return list;
}

// Sounds only come from sources that are on, since switching off is what stops them.
bool canPlay(const AudioSource& s, const AudioClip* clip) {
    if (s.isActiveAndEnabled())
        return true;
    Log::warning("audio source on '{}' is off; '{}' was not played",
                 s.gameObject() ? s.gameObject()->name() : std::string("?"),
                 clip ? clip->name() : std::string());
    return false;
}

// The finite test is needed because std::clamp hands NaN straight back. Setters pass the current
// value as the fallback, so a bad number leaves the setting as it was.
float clampOr(float v, float lo, float hi, float fallback) {
    return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}

}  // namespace

// The voices, session and pause state are left out on purpose of ownership: a copy must not
// control the original's sounds, nor stop them when it is destroyed.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clipName_(other.clipName_),
      resolvedName_(other.resolvedName_),
      clip_(other.clip_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      pan_(other.pan_),
      loop_(other.loop_),
      mute_(other.mute_),
      spatialBlend_(other.spatialBlend_),
      maxDistance_(other.maxDistance_),
      playOnEnable_(other.playOnEnable_),
      follow_(other.follow_) {}

// Leaves the list so that refreshAll() cannot reach a dead source, and stops the voices because
// nothing else holds their ids.
AudioSource::~AudioSource() {
    std::erase(enabledSources(), this);
    if (Mixer* m = liveMixer()) {
        m->stop(main_);
        for (const OneShot& s : oneShots_)
            m->stop(s.voice);
    }
}

// The fields bind straight to the members and so bypass the setters. That is why effectiveGain()
// and settingsFor() clamp again, and why clip() compares names to notice a change.
void AudioSource::describe(TypeBuilder<AudioSource>& t) {
    t.fileField("clip", &AudioSource::clipName_, "main clip: a sound file or a synthesised name")
        .field("volume", &AudioSource::volume_, "0..1")
        .field("pitch", &AudioSource::pitch_, "playback speed, 1 = as recorded")
        .field("pan", &AudioSource::pan_, "-1 left .. 1 right")
        .field("loop", &AudioSource::loop_)
        .field("mute", &AudioSource::mute_)
        .field("spatialBlend", &AudioSource::spatialBlend_, "0 flat .. 1 fades with distance")
        .field("maxDistance", &AudioSource::maxDistance_, "silent from this distance on")
        .field("playOnEnable", &AudioSource::playOnEnable_)
        .field("followTarget", &AudioSource::follow_, "object the sound moves with")
        .method("Play", &AudioSource::play)
        .method("Stop", &AudioSource::stop)
        .method("Pause", &AudioSource::pause)
        .method("UnPause", &AudioSource::unPause);
}

Mixer* AudioSource::liveMixer() const {
    Audio* a = Audio::current();
    // Ids from session 1 could match unrelated voices in session 2, so a source that last played
    // in an earlier session gets null here.
    return a && a->session() == session_ ? &a->mixer() : nullptr;
}

const AudioClip* AudioSource::clip() const {
    if (clipName_ != resolvedName_) {
        // Recorded before the load, so a name that fails is not looked up again until it changes.
        resolvedName_ = clipName_;
        clip_ = clipName_.empty() ? nullptr : Resources::load<AudioClip>(clipName_);
    }
    return clip_;
}

void AudioSource::setClip(const AudioClip* clip) {
    // Goes through clip() so that a name not yet resolved is compared too. Setting the same clip
    // leaves its voice playing; a different one stops the main voice but not the one-shots.
    if (clip == this->clip())
        return;
    if (Mixer* m = liveMixer())
        m->stop(main_);
    main_ = 0;
    clip_ = clip;
    // Making both names equal keeps clip() from looking the name up, so a clip that Resources does
    // not know still works.
    clipName_ = resolvedName_ = clip ? clip->name() : std::string();
}

void AudioSource::setVolume(float volume) {
    volume_ = clampOr(volume, 0.0f, 1.0f, volume_);
    pushSettings();
}

void AudioSource::setPitch(float pitch) {
    pitch_ = clampOr(pitch, 0.0f, 16.0f, pitch_);
    pushSettings();
}

void AudioSource::setPan(float pan) {
    pan_ = clampOr(pan, -1.0f, 1.0f, pan_);
    pushSettings();
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    pushSettings();
}

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    pushSettings();
}

void AudioSource::setSpatialBlend(float blend) {
    spatialBlend_ = clampOr(blend, 0.0f, 1.0f, spatialBlend_);
    pushSettings();
}

void AudioSource::setMaxDistance(float distance) {
    maxDistance_ = std::isfinite(distance) ? std::max(0.0f, distance) : maxDistance_;
    pushSettings();
}

Vector2 AudioSource::soundPosition() const {
    if (!gameObject())
        return {};
    Vector3 p = transform().position();
    return {p.x, p.y};
}

// Volume 0.8, blend 0.5, maximum distance 10 and a listener 5 away give a rolloff of 0.5, a factor
// of 1 - 0.5 + 0.5 * 0.5 = 0.75 and a gain of 0.6. Without a listener, distance has no effect.
float AudioSource::effectiveGain() const {
    if (mute_)
        return 0.0f;
    float gain = clampOr(volume_, 0.0f, 1.0f, 1.0f);
    float blend = clampOr(spatialBlend_, 0.0f, 1.0f, 0.0f);
    if (blend <= 0.0f)
        return gain;
    std::optional<Vector2> listener = Audio::listenerPosition();
    if (!listener)
        return gain;
    float distance = Vector2::distance(*listener, soundPosition());
    float rolloff;
    // A maximum distance of 0 would divide by zero, so it means full volume exactly at the
    // listener and silence elsewhere.
    if (maxDistance_ > 0.0f)
        rolloff = std::clamp(1.0f - distance / maxDistance_, 0.0f, 1.0f);
    else
        rolloff = distance <= 0.0f ? 1.0f : 0.0f;
    return gain * (1.0f - blend + blend * rolloff);
}

VoiceSettings AudioSource::settingsFor(float gain, float scale, bool loop) const {
    VoiceSettings s;
    // The scale has no upper limit, so the result can exceed 1: gain 0.8 at scale 2 gives 1.6.
    s.gain = gain * scale;
    s.pan = pan_;
    s.pitch = clampOr(pitch_, 0.0f, 16.0f, 1.0f);
    s.loop = loop;
    return s;
}

// The gain is worked out once and shared by the voices; one-shots add their own scale and never
// loop.
void AudioSource::pushSettings() {
    Mixer* m = liveMixer();
    if (!m)
        return;
    float gain = effectiveGain();
    m->set(main_, settingsFor(gain, 1.0f, loop_));
    for (const OneShot& s : oneShots_)
        m->set(s.voice, settingsFor(gain, s.scale, false));
}

// Restarts the main voice and leaves running one-shots alone. A source that is off returns before
// anything changes, but one without a clip still stops its old main voice.
void AudioSource::play() {
    Audio* audio = Audio::current();
    if (!audio)
        return;
    const AudioClip* c = clip();
    if (!canPlay(*this, c))
        return;
    if (liveMixer()) {
        audio->mixer().stop(main_);
    } else {
        // First sound under this audio system: ids from an earlier one mean nothing.
        oneShots_.clear();
        session_ = audio->session();
    }
    main_ = 0;
    // Starting a sound ends a pause, and one-shots held by it resume too. With the flag left set,
    // isPlaying() would deny the new voice.
    if (paused_)
        unPause();
    if (!c)
        return;
    main_ = audio->mixer().start(c->pcm(), settingsFor(effectiveGain(), 1.0f, loop_), 0.0,
                                 audio->lateBy());
}

void AudioSource::playOneShot(const AudioClip* clip, float volumeScale) {
    Audio* audio = Audio::current();
    if (!audio || !clip || !canPlay(*this, clip))
        return;
    if (Mixer* m = liveMixer()) {
        // Drops finished voices so the list stays short even when many shots are fired between
        // refreshes.
        std::erase_if(oneShots_, [&](const OneShot& s) { return !m->playing(s.voice); });
    } else {
        // Ids from an earlier system must go when the new session is adopted, or liveMixer() would
        // vouch for them.
        main_ = 0;
        oneShots_.clear();
        session_ = audio->session();
    }
    if (paused_)
        unPause();
    // A negative scale becomes 0 and a non-finite one 1.
    float scale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 1.0f;
    Mixer::VoiceId id = audio->mixer().start(
        clip->pcm(), settingsFor(effectiveGain(), scale, false), 0.0, audio->lateBy());
    if (id)
        oneShots_.push_back({id, scale});
}

// The fields are cleared even without a live mixer, so stale ids and an old pause do not carry
// over.
void AudioSource::stop() {
    if (Mixer* m = liveMixer()) {
        m->stop(main_);
        for (const OneShot& s : oneShots_)
            m->stop(s.voice);
    }
    main_ = 0;
    oneShots_.clear();
    paused_ = false;
}

void AudioSource::pause() {
    // Set even when nothing can be paused; it lasts until unPause(), stop() or the next sound
    // started.
    paused_ = true;
    if (Mixer* m = liveMixer()) {
        m->setPaused(main_, true);
        for (const OneShot& s : oneShots_)
            m->setPaused(s.voice, true);
    }
}

void AudioSource::unPause() {
    paused_ = false;
    if (Mixer* m = liveMixer()) {
        m->setPaused(main_, false);
        for (const OneShot& s : oneShots_)
            m->setPaused(s.voice, false);
    }
}

// A paused source counts as not playing, though its voices still exist. One running one-shot is
// enough for true.
bool AudioSource::isPlaying() const {
    if (paused_)
        return false;
    Mixer* m = liveMixer();
    if (!m)
        return false;
    return m->playing(main_) || std::any_of(oneShots_.begin(), oneShots_.end(),
                                            [&](const OneShot& s) { return m->playing(s.voice); });
}

int AudioSource::oneShotsPlaying() const {
    Mixer* m = liveMixer();
    if (!m)
        return 0;
    return static_cast<int>(std::count_if(oneShots_.begin(), oneShots_.end(),
                                          [&](const OneShot& s) { return m->playing(s.voice); }));
}

double AudioSource::time() const {
    Mixer* m = liveMixer();
    return m ? m->position(main_) : 0.0;
}

void AudioSource::setTime(double seconds) {
    if (Mixer* m = liveMixer())
        m->seek(main_, seconds);
}

void AudioSource::onEnable() {
    // Removing first keeps a source from being listed, and refreshed, twice.
    std::erase(enabledSources(), this);
    enabledSources().push_back(this);
    if (playOnEnable_)
        play();
}

void AudioSource::onDisable() {
    std::erase(enabledSources(), this);
    // Also clears the pause, so enabling again does not resume old sounds.
    stop();
}

// The follow move comes first, so the gain pushed below already uses the new position. It happens
// even when nothing plays.
void AudioSource::refresh() {
    if (Transform* target = follow_.tryGet()) {
        if (gameObject() && target != &transform())
            transform().setPosition(target->position());
    }
    Mixer* m = liveMixer();
    if (!m)
        return;
    std::erase_if(oneShots_, [&](const OneShot& s) { return !m->playing(s.voice); });
    // Forgetting an ended voice lets an idle source skip the gain calculation below.
    if (main_ && !m->playing(main_))
        main_ = 0;
    if (main_ || !oneShots_.empty())
        pushSettings();
}

void AudioSource::refreshAll() {
    // A copy: a follow move may enable or disable other sources.
    std::vector<AudioSource*> list = enabledSources();
    for (AudioSource* s : list) {
        // A source disabled or destroyed by an earlier refresh has left the live list, so its
        // copied pointer is only compared, not followed. One enabled meanwhile waits for the next
        // frame.
        if (std::find(enabledSources().begin(), enabledSources().end(), s) !=
            enabledSources().end())
            s->refresh();
    }
}

}  // namespace engine
