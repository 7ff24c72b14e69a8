#pragma once

#include "kit/characters/ai_brain.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class PlayerController;

// Steers an idle figure of a two-figure level: it walks after the figure the player controls,
// stops within followDistance of it, and jumps over what blocks its way and over holes.
class StickmanFollowBrain : public kit::AIBrain {
public:
    static void describe(engine::TypeBuilder<StickmanFollowBrain>& t);

    float followDistance = 1.5f;
    // It jumps when the leader is this much higher and no further away than followDistance * 2.
    float jumpHeight = 1.2f;
    // A hole this far ahead, deeper than jumpHeight below its feet, is jumped.
    float gapLookAhead = 0.4f;

protected:
    void think() override;

private:
    bool GapAhead(const PlayerController& figure, int direction) const;
};

}  // namespace game
