#pragma once

#include <set>
#include <string>

#include "engine/core/ref.hpp"
#include "kit/characters/character.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace kit {
class FeedbackPlayer;
}

namespace game {

// The kit's view of a stick figure, in every level: the player controller moves the body and
// feeds the kit, and this keeps the kit's side (animator parameters, respawn) as the game wants
// it. Kit pieces (pushables, magnets, swaps) act on the figure through it.
class Stickman : public kit::Character {
public:
    static void describe(engine::TypeBuilder<Stickman>& t);

    void initializeAnimatorParameters() override;
    void updateAnimators() override;
    // Unlike the kit's: keeps its own z (a swapped-in figure draws in front) and switches its
    // collider and the controller's collisions back on.
    void respawnAt(engine::Vector3 spawn, kit::Facing facing) override;
    void RespawnAt(engine::Vector3 spawnPoint, kit::Facing facingDirection) {
        respawnAt(spawnPoint, facingDirection);
    }

    engine::Ref<kit::FeedbackPlayer> respawnFeedback;
    std::string _pushWallAnimationParameterName = "PushWall";
    int _pushWallAnimationParameter = 0;

private:
    std::set<int> parameters_;
    int grounded_ = 0, airborne_ = 0, xSpeed_ = 0, ySpeed_ = 0, worldXSpeed_ = 0, worldYSpeed_ = 0,
        collidingLeft_ = 0, collidingRight_ = 0, collidingBelow_ = 0, collidingAbove_ = 0,
        idle_ = 0, alive_ = 0, facingRight_ = 0, random_ = 0, randomConstant_ = 0;
    bool initialized_ = false;
};

}  // namespace game
