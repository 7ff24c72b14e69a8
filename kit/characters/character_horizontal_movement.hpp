#pragma once

#include <set>

#include "kit/characters/character_ability.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace kit {

// Walking left and right. The move comes from the bound input manager each frame or, for an
// unbound character (AI, or a figure whose motion another component owns), from
// setHorizontalMove, which then holds until changed. The normalised speed keeps the asked
// direction even at a wall, so whatever the character pushes can read it; only the force
// sent to a self-moving controller stops.
class CharacterHorizontalMovement : public CharacterAbility {
public:
    static void describe(engine::TypeBuilder<CharacterHorizontalMovement>& t);

    // In [-1, 1].
    float normalizedHorizontalSpeed() const { return normalized_; }
    float horizontalMove() const { return move_; }
    void setHorizontalMove(float value);
    // Stops at once: the move, the speed and the force asked of the controller.
    void resetHorizontalSpeed();

    float walkSpeed() const { return walkSpeed_; }
    void setWalkSpeed(float s) { walkSpeed_ = s; }
    bool stopWalkingWhenCollidingWithAWall() const { return stopAtWalls_; }
    void setStopWalkingWhenCollidingWithAWall(bool on) { stopAtWalls_ = on; }
    bool readInput() const { return readInput_; }
    void setReadInput(bool on) { readInput_ = on; }

    void processAbility() override;
    void initializeAnimatorParameters() override;
    void updateAnimator() override;
    void resetAbility() override { resetHorizontalSpeed(); }

protected:
    // True when the character is pressing against a wall in the direction it moves.
    virtual bool detectWalls();
    void updateMovementState(bool againstWall);

private:
    float walkSpeed_ = 6.0f;
    // Below this the character counts as standing still.
    float idleThreshold_ = 0.05f;
    bool stopAtWalls_ = true;
    bool readInput_ = true;

    float move_ = 0.0f;
    float normalized_ = 0.0f;
    std::set<int> parameters_;
    int speedHash_ = 0;
    int walkingHash_ = 0;
    int pushWallHash_ = 0;
};

}  // namespace kit
