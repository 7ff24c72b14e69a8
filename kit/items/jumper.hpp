#pragma once

#include "engine/core/component.hpp"
#include "engine/physics/contact_listener2d.hpp"

namespace engine {
class Collider2D;
class Rigidbody2D;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace kit {

class Character;

// A spring pad: whatever comes into its trigger is launched upwards. A kit character that
// moves itself gets the boost as its vertical speed; a figure on a rigid body (the game's
// player) has its vertical velocity zeroed and gets the boost as an upward impulse, so pads
// feel the same to both.
class Jumper : public engine::Component, public engine::ContactListener2D {
public:
    static void describe(engine::TypeBuilder<Jumper>& t);

    float jumpBoost() const { return boost_; }
    void setJumpBoost(float b) { boost_ = b; }
    int launches() const { return launches_; }

    // Finds what the collider belongs to and launches it; false when nothing could be.
    virtual bool launch(engine::Collider2D& other);
    void launchCharacter(Character& character);
    void launchBody(engine::Rigidbody2D& body);

    void onTriggerEnter2D(engine::Collider2D& other) override { launch(other); }

private:
    float boost_ = 15.0f;
    int launches_ = 0;
};

}  // namespace kit
