/*
 * Plays one named clip through the kit's sound manager at the object's position and keeps a
 * reference to the source it gets back. The first frame and later enables start it; disabling or
 * destroying stops it when it is a loop. The reference also serves as the mark that a sound was
 * already started, so the code that stops a loop must empty it too.
 */
#include "game/characters/stickman_audio_source.hpp"

#include "engine/assets/resources.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/transform.hpp"
#include "engine/types/type_builder.hpp"
#include "kit/sound/sound_manager.hpp"

namespace game {

void StickmanAudioSource::describe(engine::TypeBuilder<StickmanAudioSource>& t) {
    t.field("soundFX", &StickmanAudioSource::soundFX, "clip name")
        .field("maxDistance", &StickmanAudioSource::maxDistance,
               "beyond this from the listener it is silent, units")
        .field("loop", &StickmanAudioSource::loop, "plays until the object goes")
        .field("volume", &StickmanAudioSource::volume, "multiplies the sound-effect volume");
}

void StickmanAudioSource::onFirstFrame() {
    started_ = true;
    Play();
}

// A source still held in source_ blocks a second start. StopLoop() empties it for loops, which is
// why a loop starts again here.
void StickmanAudioSource::onEnable() {
    // Before the first frame the first frame plays it.
    if (started_ && !source_)
        Play();
}

void StickmanAudioSource::onDisable() {
    StopLoop();
}

void StickmanAudioSource::onDestroy() {
    StopLoop();
}

void StickmanAudioSource::Play() {
    kit::SoundManager* sounds = kit::SoundManager::instance();
    if (!sounds || soundFX.empty())
        return;
    // An unknown name is logged by Resources, once.
    const auto* clip = engine::Resources::load<engine::AudioClip>(soundFX);
    if (!clip)
        return;
    source_ = sounds->playSound3D(clip, transform().position(), maxDistance, loop, volume);
}

// A sound that does not loop is left to play out: neither branch runs. The reference is emptied
// even when the sound manager is gone, and a second call, as when a disable is followed by a
// destroy, finds nothing to stop.
void StickmanAudioSource::StopLoop() {
    kit::SoundManager* sounds = kit::SoundManager::instance();
    if (loop && sounds && source_)
        sounds->stopLoopingSound(source_);
    if (loop)
        source_ = {};
}

// Null both when nothing was started and when the source is there but no longer playing.
engine::AudioSource* StickmanAudioSource::playing() const {
    engine::AudioSource* s = source_.tryGet();
    return s && s->isPlaying() ? s : nullptr;
}

}  // namespace game
