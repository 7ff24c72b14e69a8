#pragma once

#include "engine/core/component.hpp"
#include "engine/physics/contact_listener2d.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

// A plank on a pivot that tips under the player: standing right of the middle turns it
// clockwise by up to `smoothness` degrees a physics step (the full amount at the end), left of
// it the other way, never past `angleLimit`. Left alone it keeps tipping the way it leans by
// `lastAngularVelocity` degrees a frame until it reaches its limit.
class Seesaw : public engine::Component, public engine::ContactListener2D {
public:
    // How far below the plank's nearest point the player may be and still count as on top.
    static constexpr float kOnTopSlack = 0.1f;

    static void describe(engine::TypeBuilder<Seesaw>& t);

    void onFirstFrame() override;
    void onUpdate() override;
    void onCollisionEnter2D(const engine::Collision2D& collision) override;
    void onCollisionStay2D(const engine::Collision2D& collision) override;
    void onCollisionExit2D(const engine::Collision2D& collision) override;

    // The frame's rule on a tilt z in [0, 360): clamped to the limits, then, with nobody on the
    // plank, tipped on by lastAngularVelocity.
    float SettledAngle(float z) const;
    // The tilt as the frame reads it, in [0, 360).
    float angle() const;

    float angleLimit = 20.0f;
    float leftBound = 0.0f;
    float rightBound = 0.0f;
    float smoothness = 1.0f;
    float lastAngularVelocity = 0.0f;
    int collisionCount = 0;
};

}  // namespace game
