#pragma once

#include "kit/characters/ai_brain.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

// Steers an idle figure of a two-figure level: it walks after the figure the player controls,
// stops within followDistance of it, and jumps over what blocks its way.
class StickmanFollowBrain : public kit::AIBrain {
public:
    static void describe(engine::TypeBuilder<StickmanFollowBrain>& t);

    float followDistance = 1.5f;
    // It jumps when the leader is this much higher and no further away than followDistance * 2.
    float jumpHeight = 1.2f;

protected:
    void think() override;
};

}  // namespace game
