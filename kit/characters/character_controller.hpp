#pragma once

#include "engine/math/vector2.hpp"

namespace engine {
class GameObject;
}

namespace kit {

// What a character knows about its body. Two kinds implement it: a mover that moves the
// character itself (driven by the forces asked here) and an adapter fed by another component
// that owns the motion (the game's player body), where the force calls are only requests the
// owner may ignore. Readers cannot tell them apart, which is the point.
class CharacterController {
public:
    virtual ~CharacterController() = default;

    // False for an adapter: the character must not expect its forces to be applied.
    virtual bool movesItself() const = 0;

    virtual bool grounded() const = 0;
    virtual bool collidingLeft() const = 0;
    virtual bool collidingRight() const = 0;
    virtual bool collidingAbove() const = 0;
    virtual bool collidingBelow() const = 0;
    // Speed in the character's own frame and in the world (a rider adds its platform's).
    virtual engine::Vector2 speed() const = 0;
    virtual engine::Vector2 worldSpeed() const = 0;
    // What it stands on, or null when airborne.
    virtual engine::GameObject* standingOn() const = 0;

    virtual void setHorizontalForce(float x) = 0;
    virtual void setVerticalForce(float y) = 0;
    virtual void addForce(engine::Vector2 force) = 0;
    virtual void setForce(engine::Vector2 force) = 0;

    virtual bool collisionsOn() const = 0;
    virtual void setCollisionsOn(bool on) = 0;
    virtual bool gravityActive() const = 0;
    virtual void setGravityActive(bool on) = 0;
    // Back to standing still (respawn).
    virtual void resetState() = 0;

    bool collidingSideways() const { return collidingLeft() || collidingRight(); }
};

}  // namespace kit
