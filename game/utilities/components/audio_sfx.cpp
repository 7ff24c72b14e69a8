/*
 * Translates a list of effect names into collection indices once, then plays a random one or stops
 * them all through AudioManager. PlaySFX and StopSFX both call Init first, so no separate setup
 * call is needed.
 */
#include "game/utilities/components/audio_sfx.hpp"

#include "engine/util/random.hpp"
#include "game/utilities/components/audio_collection.hpp"
#include "game/utilities/components/audio_manager.hpp"

namespace Utilities::Components {

void AudioSFX::Init() {
    if (mInitialized)
        return;
    // The lookup leaves an index untouched on a miss, so this 0 is what makes an unknown name fall
    // back to the first clip. Names changed after the first Init are not looked up again.
    mIndexs.assign(mClips.size(), 0);
    if (const AudioCollection* c = AudioCollection::Instance()) {
        for (std::size_t i = 0; i < mClips.size(); ++i)
            c->GetSFXClip(mClips[i], mIndexs[i]);
    }
    mInitialized = true;
}

void AudioSFX::PlaySFX() {
    Init();
    if (mClips.empty())
        return;
    // One name needs no draw, so a click leaves the seeded random source where it was.
    const int pick =
        mIndexs.size() == 1 ? 0 : engine::Random::range(0, static_cast<int>(mIndexs.size()));
    if (AudioManager* m = AudioManager::Instance())
        m->PlaySFX(mIndexs[static_cast<std::size_t>(pick)], BaseAudioManager::kNoLimit, mIsLoop,
                   mPitchRandomMultiplier);
}

void AudioSFX::StopSFX() {
    Init();
    AudioManager* m = AudioManager::Instance();
    const AudioCollection* c = AudioCollection::Instance();
    if (!m || !c)
        return;
    // Stops by clip, so it also silences pooled sources that another caller started with the same
    // clip.
    for (int index : mIndexs)
        m->StopSFX(c->GetSFXClip(index));
}

}  // namespace Utilities::Components
