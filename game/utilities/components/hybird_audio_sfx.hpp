#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"

namespace Utilities::Components {

// Plays one of its named sound effects, picked at random, through HybirdAudioManager. Names
// are resolved once, on the first frame or first use; a name the collection lacks is logged
// then and plays nothing when it is picked.
class HybirdAudioSFX : public engine::Component {
public:
    void PlaySFX();
    void StopSFX();

    std::vector<std::string> mIdStrings;
    bool mIsLoop = false;
    float mPitchRandomMultiplier = 1.0f;

    const std::vector<int>& Indexs() const { return mIndexs; }

    void onFirstFrame() override { Init(); }

private:
    void Init();

    std::vector<int> mIndexs;
    bool mInitialized = false;
};

}  // namespace Utilities::Components
