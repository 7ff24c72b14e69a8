/*
 * Helpers for the marker components: one finds the tagged object behind a contact, the other plays
 * a clip as a positioned sound effect.
 */
#include "game/level/marker_support.hpp"

#include "engine/assets/resources.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "kit/sound/sound_manager.hpp"

namespace game {

// The collider's own object is tried before its body's, so a tagged child wins over its carrier. A
// collider without a body is judged by itself alone.
engine::GameObject* TaggedToucher(engine::Collider2D& other, std::string_view tag) {
    engine::GameObject* own = other.gameObject();
    if (own && own->compareTag(tag))
        return own;
    if (engine::Rigidbody2D* body = other.attachedRigidbody()) {
        engine::GameObject* carrier = body->gameObject();
        if (carrier && carrier->compareTag(tag))
            return carrier;
    }
    return nullptr;
}

void PlayMarkerSound(std::string_view clip, engine::Vector3 position, float volume) {
    kit::SoundManager* sounds = kit::SoundManager::instance();
    // These checks come before the load, so a muted game neither loads the clip nor logs a missing
    // one.
    if (clip.empty() || !sounds || !sounds->sfxOn())
        return;
    // An unknown name is logged by Resources, once.
    const auto* audio = engine::Resources::load<engine::AudioClip>(clip);
    if (!audio)
        return;
    kit::SoundOptions options;
    options.volume = volume;
    sounds->play(audio, position, options);
}

}  // namespace game
