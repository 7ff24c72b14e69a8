/*
 * Plays and stops sounds by looking up their records in the shared collection and handing the clip
 * to BaseAudioManager. The name, id and index variants differ only in the lookup they use. A
 * missing collection or record makes the call do nothing. Creation and destruction maintain the
 * single instance through which other components reach the manager.
 */
#include "game/utilities/components/hybird_audio_manager.hpp"

#include "engine/core/game_object.hpp"
#include "game/utilities/components/hybird_audio_collection.hpp"

namespace Utilities::Components {

namespace {

using Clip = HybirdAudioCollection::Clip;

}  // namespace

void HybirdAudioManager::onCreate() {
    // A live instance other than this one makes this object a duplicate. It returns before the
    // base onCreate, so the base setup does not run for it.
    if (HybirdAudioManager* other = mInstance.tryGet(); other && other != this) {
        engine::GameObject::destroy(gameObject());
        return;
    }
    mInstance = this;
    BaseAudioManager::onCreate();
}

void HybirdAudioManager::onDestroy() {
    // The check matters for duplicates: destroying one must not clear the reference to the manager
    // still in use.
    if (mInstance.tryGet() == this)
        mInstance.reset();
}

void HybirdAudioManager::PlaySFX(std::string_view pFileName, bool pLoop,
                                 float pPitchRandomMultiplier) {
    if (!mEnabledSFX)
        return;
    const HybirdAudioCollection* c = HybirdAudioCollection::Instance();
    int index = -1;
    // The base call is qualified because this class's own PlaySFX hides the base overload that
    // takes a clip. The index is filled in only because the lookup demands it.
    if (const Clip* r = c ? c->GetClip(pFileName, false, index) : nullptr)
        BaseAudioManager::PlaySFX(r->clip, r->limitNumber, pLoop, pPitchRandomMultiplier);
}

void HybirdAudioManager::PlaySFXById(int pId, bool pLoop, float pPitchRandomMultiplier) {
    // Tested before the collection is fetched, so a refused effect causes no load.
    if (!mEnabledSFX)
        return;
    const HybirdAudioCollection* c = HybirdAudioCollection::Instance();
    int index = -1;
    if (const Clip* r = c ? c->GetClipById(pId, false, index) : nullptr)
        BaseAudioManager::PlaySFX(r->clip, r->limitNumber, pLoop, pPitchRandomMultiplier);
}

void HybirdAudioManager::PlaySFXByIndex(int pIndex, bool pLoop, float pPitchRandomMultiplier) {
    if (!mEnabledSFX)
        return;
    const HybirdAudioCollection* c = HybirdAudioCollection::Instance();
    if (const Clip* r = c ? c->GetClipByIndex(pIndex, false) : nullptr)
        BaseAudioManager::PlaySFX(r->clip, r->limitNumber, pLoop, pPitchRandomMultiplier);
}

// Unlike playing, stopping does not test mEnabledSFX, so a sound already running can still be
// stopped after effects are switched off. It acts on the clip, so records that share a clip are
// not told apart.
void HybirdAudioManager::StopSFXById(int pId) {
    const HybirdAudioCollection* c = HybirdAudioCollection::Instance();
    int index = -1;
    if (const Clip* r = c ? c->GetClipById(pId, false, index) : nullptr)
        StopSFX(r->clip);
}

void HybirdAudioManager::StopSFXByIndex(int pIndex) {
    const HybirdAudioCollection* c = HybirdAudioCollection::Instance();
    if (const Clip* r = c ? c->GetClipByIndex(pIndex, false) : nullptr)
        StopSFX(r->clip);
}

void HybirdAudioManager::PlayMusic(std::string_view pFileName, bool pLoop, float pFadeDuration) {
    const HybirdAudioCollection* c = HybirdAudioCollection::Instance();
    int index = -1;
    // Passing true selects the music table. Playing by name has no volume parameter and uses 1.0;
    // the id and index variants pass on the caller's volume.
    if (const Clip* r = c ? c->GetClip(pFileName, true, index) : nullptr)
        BaseAudioManager::PlayMusic(r->clip, pLoop, pFadeDuration, 1.0f);
}

void HybirdAudioManager::PlayMusicById(int pId, bool pLoop, float pFadeDuration, float pVolume) {
    const HybirdAudioCollection* c = HybirdAudioCollection::Instance();
    int index = -1;
    if (const Clip* r = c ? c->GetClipById(pId, true, index) : nullptr)
        BaseAudioManager::PlayMusic(r->clip, pLoop, pFadeDuration, pVolume);
}

void HybirdAudioManager::PlayMusicByIndex(int pIndex, bool pLoop, float pFadeDuration,
                                          float pVolume) {
    const HybirdAudioCollection* c = HybirdAudioCollection::Instance();
    // An index outside the music table gives a null record, so the base is not called and no fade
    // is requested.
    if (const Clip* r = c ? c->GetClipByIndex(pIndex, true) : nullptr)
        BaseAudioManager::PlayMusic(r->clip, pLoop, pFadeDuration, pVolume);
}

}  // namespace Utilities::Components
