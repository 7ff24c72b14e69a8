#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"

namespace Utilities::Components {

// Plays one of its named sound effects, picked at random, through AudioManager; meant for
// scene bindings (a button's click, an animation event). A name the collection lacks stands for
// its first clip.
class AudioSFX : public engine::Component {
public:
    void PlaySFX();
    void StopSFX();

    std::vector<std::string> mClips;
    bool mIsLoop = false;
    float mPitchRandomMultiplier = 1.0f;

    const std::vector<int>& Indexs() const { return mIndexs; }

private:
    void Init();

    std::vector<int> mIndexs;
    bool mInitialized = false;
};

}  // namespace Utilities::Components
