#pragma once

#include <string_view>

#include "engine/core/ref.hpp"
#include "game/utilities/components/base_audio_manager.hpp"

namespace Utilities::Components {

// A manager over HybirdAudioCollection: sounds by name (any case), id or position, each with
// the play limit its record carries. Sound effects are refused while they are switched off.
// The first one of a scene is the instance; a second one removes its own object.
class HybirdAudioManager : public BaseAudioManager {
public:
    static HybirdAudioManager* Instance() { return mInstance.tryGet(); }
    static void ResetInstanceForTests() { mInstance.reset(); }

    void PlaySFX(std::string_view pFileName, bool pLoop = false,
                 float pPitchRandomMultiplier = 1.0f);
    void PlaySFXById(int pId, bool pLoop = false, float pPitchRandomMultiplier = 1.0f);
    void PlaySFXByIndex(int pIndex, bool pLoop = false, float pPitchRandomMultiplier = 1.0f);
    void StopSFXById(int pId);
    void StopSFXByIndex(int pIndex);
    void PlayMusic(std::string_view pFileName, bool pLoop = false, float pFadeDuration = 0.0f);
    void PlayMusicById(int pId, bool pLoop = false, float pFadeDuration = 0.0f,
                       float pVolume = 1.0f);
    void PlayMusicByIndex(int pIndex, bool pLoop = false, float pFadeDuration = 0.0f,
                          float pVolume = 1.0f);
    using BaseAudioManager::PlayMusic;

    void onCreate() override;
    void onDestroy() override;

private:
    static inline engine::Ref<HybirdAudioManager> mInstance;
};

}  // namespace Utilities::Components
