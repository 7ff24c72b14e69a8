#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "kit/characters/character_controller.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace kit {

// What the owner of the motion knows each frame, in one call (see apply).
struct FeedFrame {
    bool grounded = false;
    bool collidingLeft = false;
    bool collidingRight = false;
    engine::Vector2 speed;
    // The horizontal input in [-1, 1], passed on to the character's horizontal movement.
    float normalizedHorizontalSpeed = 0.0f;
    bool dead = false;
};

// The controller of a character moved by something else (the game's player body): the owner
// of the motion writes the flags and speeds each frame and reads back the forces the character
// asked for, if it wants them. It never moves anything. The character's type and its swap
// order are set once, when the owner is set up.
class FedCharacterController : public engine::Component, public CharacterController {
public:
    static void describe(engine::TypeBuilder<FedCharacterController>& t);

    bool movesItself() const override { return false; }
    bool grounded() const override { return grounded_; }
    bool collidingLeft() const override { return left_; }
    bool collidingRight() const override { return right_; }
    bool collidingAbove() const override { return above_; }
    bool collidingBelow() const override { return below_; }
    engine::Vector2 speed() const override { return speed_; }
    engine::Vector2 worldSpeed() const override { return worldSpeed_; }
    engine::GameObject* standingOn() const override { return standingOn_.tryGet(); }

    void setHorizontalForce(float x) override { requested_.x = x; }
    void setVerticalForce(float y) override { requested_.y = y; }
    void addForce(engine::Vector2 f) override { requested_ = requested_ + f; }
    void setForce(engine::Vector2 f) override { requested_ = f; }
    bool collisionsOn() const override { return collisions_; }
    void setCollisionsOn(bool on) override { collisions_ = on; }
    bool gravityActive() const override { return gravity_; }
    void setGravityActive(bool on) override { gravity_ = on; }
    void resetState() override;

    // Written by the owner of the motion.
    void setGrounded(bool g) { grounded_ = g; }
    void setColliding(bool left, bool right, bool above, bool below);
    // World speed defaults to the same speed; a rider passes its platform's on top.
    void setSpeed(engine::Vector2 s) { speed_ = worldSpeed_ = s; }
    void setSpeed(engine::Vector2 own, engine::Vector2 world);
    void setStandingOn(engine::GameObject* o) { standingOn_ = o; }
    // Feeds the controller, the character's horizontal movement (which should not read input
    // itself) and its condition: Dead while the owner says so, Normal again after, a freeze
    // left alone.
    void apply(const FeedFrame& frame);

    // What the character asked for since the owner last looked.
    engine::Vector2 requestedForce() const { return requested_; }

private:
    bool grounded_ = false;
    bool left_ = false;
    bool right_ = false;
    bool above_ = false;
    bool below_ = false;
    bool collisions_ = true;
    bool gravity_ = true;
    engine::Vector2 speed_;
    engine::Vector2 worldSpeed_;
    engine::Vector2 requested_;
    engine::Ref<engine::GameObject> standingOn_;
};

}  // namespace kit
