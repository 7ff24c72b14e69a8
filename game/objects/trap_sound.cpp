/*
 * Looks a clip up by name and hands it to the kit's sound manager, as a positioned sound or a flat
 * one, with the reasons for silence settled in one shared helper.
 */
#include "game/objects/trap_sound.hpp"

#include "engine/assets/resources.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "kit/sound/sound_manager.hpp"

namespace game {

namespace {

// A non-null result means sounds is non-null too, so callers test just the clip. The checks come
// before the load, so no clip is loaded while effects are off.
const engine::AudioClip* ClipNamed(std::string_view clip, kit::SoundManager*& sounds) {
    sounds = kit::SoundManager::instance();
    if (clip.empty() || !sounds || !sounds->sfxOn())
        return nullptr;
    return engine::Resources::load<engine::AudioClip>(clip);
}

}  // namespace

engine::Ref<engine::AudioSource> TrapSound::Play3D(std::string_view clip, engine::Vector3 position,
                                                   float maxDistance, bool loop) {
    kit::SoundManager* sounds = nullptr;
    const engine::AudioClip* audio = ClipNamed(clip, sounds);
    if (!audio)
        return {};
    return sounds->playSound3D(audio, position, maxDistance, loop, 1.0f);
}

void TrapSound::Play2D(std::string_view clip, engine::Vector3 position) {
    kit::SoundManager* sounds = nullptr;
    if (const engine::AudioClip* audio = ClipNamed(clip, sounds))
        sounds->playSound(audio, position, false);
}

}  // namespace game
