/*
 * Resolves a list of effect names to collection indexes once, then plays a random one or stops
 * them all through the audio manager. PlaySFX and StopSFX both call Init first, so they work
 * before the first frame.
 */
#include "game/utilities/components/hybird_audio_sfx.hpp"

#include "engine/util/log.hpp"
#include "engine/util/random.hpp"
#include "game/utilities/components/hybird_audio_collection.hpp"
#include "game/utilities/components/hybird_audio_manager.hpp"

namespace Utilities::Components {

void HybirdAudioSFX::Init() {
    if (mInitialized)
        return;
    // Starting at -1 marks every name as not found, which also covers a missing collection.
    mIndexs.assign(mIdStrings.size(), -1);
    const HybirdAudioCollection* c = HybirdAudioCollection::Instance();
    for (std::size_t i = 0; i < mIdStrings.size(); ++i) {
        if (c)
            c->GetClip(mIdStrings[i], false, mIndexs[i]);
        if (mIndexs[i] < 0)
            engine::Log::error("Not found SFX id {}", mIdStrings[i]);
    }
    // Set even when names failed, so they are not retried, and later edits to mIdStrings have no
    // effect.
    mInitialized = true;
}

void HybirdAudioSFX::PlaySFX() {
    Init();
    if (mIndexs.empty())
        return;
    const std::size_t pick =
        mIndexs.size() == 1
            ? 0
            : static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(mIndexs.size())));
    const int index = mIndexs[pick];
    if (index < 0)
        return;
    if (HybirdAudioManager* m = HybirdAudioManager::Instance())
        m->PlaySFXByIndex(index, mIsLoop, mPitchRandomMultiplier);
}

void HybirdAudioSFX::StopSFX() {
    Init();
    HybirdAudioManager* m = HybirdAudioManager::Instance();
    if (!m)
        return;
    // Unresolved entries need no filter: StopSFXByIndex finds no record for -1 and does nothing.
    for (int index : mIndexs)
        m->StopSFXByIndex(index);
}

}  // namespace Utilities::Components
