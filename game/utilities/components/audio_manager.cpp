/*
 * Resolves effect and music names or indices to clips through AudioCollection and leaves the
 * playing to BaseAudioManager. One live instance is kept in mInstance, which onCreate claims and
 * onDestroy gives up.
 */
#include "game/utilities/components/audio_manager.hpp"

#include "engine/core/game_object.hpp"
#include "game/utilities/components/audio_collection.hpp"

namespace Utilities::Components {

void AudioManager::onCreate() {
    // A second manager returns before the base onCreate, so it builds no audio sources and leaves
    // mInstance alone.
    if (AudioManager* other = mInstance.tryGet(); other && other != this) {
        engine::GameObject::destroy(gameObject());
        return;
    }
    mInstance = this;
    BaseAudioManager::onCreate();
}

void AudioManager::onDestroy() {
    // A rejected duplicate is destroyed too, and without this test it would clear the reference to
    // the manager still in use.
    if (mInstance.tryGet() == this)
        mInstance.reset();
}

void AudioManager::PlaySFX(std::string_view pFileName, int limitNumber, bool pLoop,
                           float pPitchRandomMultiplier) {
    if (!mEnabledSFX)
        return;
    if (const AudioCollection* c = AudioCollection::Instance())
        BaseAudioManager::PlaySFX(c->GetSFXClip(pFileName), limitNumber, pLoop,
                                  pPitchRandomMultiplier);
}

void AudioManager::PlaySFX(int pIndex, int limitNumber, bool pLoop, float pPitchRandomMultiplier) {
    if (!mEnabledSFX)
        return;
    if (const AudioCollection* c = AudioCollection::Instance())
        BaseAudioManager::PlaySFX(c->GetSFXClip(pIndex), limitNumber, pLoop,
                                  pPitchRandomMultiplier);
}

void AudioManager::StopSFX(int pIndex) {
    if (const AudioCollection* c = AudioCollection::Instance())
        BaseAudioManager::StopSFX(c->GetSFXClip(pIndex));
}

// A miss is passed on as null instead of being dropped here: the base then starts nothing, but it
// still cancels a running fade and lifts the stopped state.
void AudioManager::PlayMusic(std::string_view pFileName, bool pLoop, float pFadeDuration) {
    const AudioCollection* c = AudioCollection::Instance();
    BaseAudioManager::PlayMusic(c ? c->GetMusicClip(pFileName) : nullptr, pLoop, pFadeDuration,
                                1.0f);
}

void AudioManager::PlayMusicById(int pId, bool pLoop, float pFadeDuration, float pVolume) {
    const AudioCollection* c = AudioCollection::Instance();
    BaseAudioManager::PlayMusic(c ? c->GetMusicClip(pId) : nullptr, pLoop, pFadeDuration, pVolume);
}

}  // namespace Utilities::Components
