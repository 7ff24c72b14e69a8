#pragma once

#include "game/utilities/common/singleton.hpp"

namespace game {

// A full-screen cover that swallows every touch while its object is active (the wheel's spin,
// a random unlock). It switches itself off on its first frame; users activate it and switch it
// off when done.
class LockScreen : public Utilities::Common::Singleton<LockScreen> {
public:
    void onFirstFrame() override;
};

}  // namespace game
