/*
 * Resolves a clip name and hands the clip to the sound manager; the early tests spare the load
 * when nothing could sound, and a clip that fails to load is skipped silently.
 */
#include "game/menus/menu_sounds.hpp"

#include <string>

#include "engine/assets/resources.hpp"
#include "engine/audio/audio_clip.hpp"
#include "kit/sound/sound_manager.hpp"

namespace game::menu_sounds {

void Play(std::string_view clip, engine::Vector3 position) {
    kit::SoundManager* sounds = kit::SoundManager::instance();
    if (clip.empty() || !sounds || !sounds->sfxOn())
        return;
    if (const auto* audio = engine::Resources::load<engine::AudioClip>(std::string(clip)))
        sounds->playSound(audio, position);
}

}  // namespace game::menu_sounds
