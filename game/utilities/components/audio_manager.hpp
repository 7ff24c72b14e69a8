#pragma once

#include <string_view>

#include "engine/core/ref.hpp"
#include "game/utilities/components/base_audio_manager.hpp"

namespace Utilities::Components {

// The scene's music and sound-effect player over AudioCollection, reached from scene bindings
// (button clicks, animation events). The first one of a scene is the instance; a second one
// removes its own object. It goes with its scene.
class AudioManager : public BaseAudioManager {
public:
    static AudioManager* Instance() { return mInstance.tryGet(); }
    static void ResetInstanceForTests() { mInstance.reset(); }

    // A name or index the collection lacks plays nothing.
    void PlaySFX(std::string_view pFileName, int limitNumber, bool pLoop = false,
                 float pPitchRandomMultiplier = 1.0f);
    void PlaySFX(int pIndex, int limitNumber, bool pLoop = false,
                 float pPitchRandomMultiplier = 1.0f);
    void StopSFX(int pIndex);
    using BaseAudioManager::StopSFX;
    void PlayMusic(std::string_view pFileName, bool pLoop = false, float pFadeDuration = 0.0f);
    void PlayMusicById(int pId, bool pLoop = false, float pFadeDuration = 0.0f,
                       float pVolume = 1.0f);
    using BaseAudioManager::PlayMusic;

    void onCreate() override;
    void onDestroy() override;

private:
    static inline engine::Ref<AudioManager> mInstance;
};

}  // namespace Utilities::Components
