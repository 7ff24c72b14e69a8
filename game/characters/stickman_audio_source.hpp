#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class AudioSource;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// A sound that belongs to a place (a waterfall, a machine): started on its first frame as a
// positional sound where the object stands, heard only within maxDistance of the listener. A
// loop lasts until the object goes, the component is switched off (it starts again when
// switched back on) or the scene ends.
class StickmanAudioSource : public engine::Component {
public:
    static void describe(engine::TypeBuilder<StickmanAudioSource>& t);

    void onFirstFrame() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // The sound it started, while it plays.
    engine::AudioSource* playing() const;

    // A content sound or a built-in one, by name.
    std::string soundFX = "sfx_push_loop";
    float maxDistance = 10.0f;
    bool loop = true;
    float volume = 1.0f;

private:
    void Play();
    void StopLoop();

    engine::Ref<engine::AudioSource> source_;
    bool started_ = false;
};

}  // namespace game
