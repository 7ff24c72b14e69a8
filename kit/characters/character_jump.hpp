#pragma once

#include "kit/characters/character_ability.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace kit {

// Jumping from the ground: on the bound input manager's jump press or on jumpStart(), a
// grounded character is given the jump speed upwards. Only a self-moving controller jumps;
// a fed one owns its own jump.
class CharacterJump : public CharacterAbility {
public:
    static void describe(engine::TypeBuilder<CharacterJump>& t);

    float jumpSpeed() const { return jumpSpeed_; }
    void setJumpSpeed(float s) { jumpSpeed_ = s; }
    // Asks for a jump at this frame's step; dropped when not grounded.
    void jumpStart() { requested_ = true; }
    int jumpsDone() const { return jumps_; }

    void processAbility() override;
    void resetAbility() override { requested_ = false; }

private:
    float jumpSpeed_ = 12.0f;
    bool requested_ = false;
    int jumps_ = 0;
};

}  // namespace kit
