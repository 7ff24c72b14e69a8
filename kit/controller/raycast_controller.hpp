#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/vector2.hpp"
#include "engine/physics/collider2d.hpp"
#include "kit/characters/character_controller.hpp"
#include "kit/controller/kit_layers.hpp"

namespace engine {
class BoxCollider2D;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace kit {

// A kinematic box mover: it moves its object by its speed each frame and stops it against
// what rays cast from the box find on the obstacle layers (platforms, moving platforms and
// one-way platforms by default). The box is the BoxCollider2D on the same object.
//
// Forces are speeds: the horizontal force is the walk speed asked this frame, the vertical one
// sets the fall or jump speed; gravity adds to the vertical speed while it is active. Ground
// up to the maximum slope angle is walked up and down; steeper faces are walls. Standing on
// anything that moves (a kinematic platform, a block pushed along) carries the mover with it.
//
// Only this component decides where the object goes, so it gives the object a weightless
// dynamic body and makes its box a trigger: nothing pushes it, and trigger zones (pickups,
// kill zones, jumpers) still see it come in.
class RaycastController : public engine::Component, public CharacterController {
public:
    RaycastController();
    static void describe(engine::TypeBuilder<RaycastController>& t);

    bool movesItself() const override { return true; }
    bool grounded() const override { return below_ && groundAngle_ <= maxSlopeAngle_; }
    bool collidingLeft() const override { return left_; }
    bool collidingRight() const override { return right_; }
    bool collidingAbove() const override { return above_; }
    bool collidingBelow() const override { return below_; }
    engine::Vector2 speed() const override { return speed_; }
    engine::Vector2 worldSpeed() const override { return worldSpeed_; }
    engine::GameObject* standingOn() const override;
    engine::Collider2D* standingOnCollider() const;

    void setHorizontalForce(float x) override { speed_.x = x; }
    void setVerticalForce(float y) override { speed_.y = y; }
    void addForce(engine::Vector2 f) override { speed_ += f; }
    void setForce(engine::Vector2 f) override { speed_ = f; }

    bool collisionsOn() const override { return collisions_; }
    void setCollisionsOn(bool on) override;
    bool gravityActive() const override { return gravityActive_; }
    void setGravityActive(bool on) override { gravityActive_ = on; }
    void resetState() override;

    // Units per second squared, downwards when negative.
    float gravity() const { return gravity_; }
    void setGravity(float g) { gravity_ = g; }
    float maxSlopeAngle() const { return maxSlopeAngle_; }
    void setMaxSlopeAngle(float degrees) { maxSlopeAngle_ = degrees; }
    // Angle of the ground under the box, 0 on the flat.
    float groundAngle() const { return groundAngle_; }
    float maxFallSpeed() const { return maxFallSpeed_; }
    void setMaxFallSpeed(float s) { maxFallSpeed_ = s; }
    // Content names the layers; code may pin a mask instead.
    std::uint32_t obstacleMask() const;
    void setObstacleMask(std::uint32_t mask) { obstaclePinned_ = mask; }
    // One-way platforms (a subset of the obstacles) stop the box only from above.
    std::uint32_t oneWayMask() const;
    void setOneWayMask(std::uint32_t mask) { oneWayPinned_ = mask; }

    // Moves by `delta` against the obstacles now, as a frame would; updates the flags.
    void move(engine::Vector2 delta);

    void onCreate() override;
    void onLateUpdate() override;

private:
    struct Box {
        engine::Vector2 centre;
        engine::Vector2 half;
    };
    struct Hit {
        float distance = 0.0f;
        engine::Vector2 normal;
        engine::Collider2D* collider = nullptr;
    };
    Box box() const;
    // The nearest solid obstacle along the ray, skipping our own colliders and triggers.
    bool cast(engine::Vector2 origin, engine::Vector2 direction, float length, std::uint32_t mask,
              Hit& hit) const;
    void horizontal(const Box& b, engine::Vector2& delta);
    void probeSide(const Box& b, float direction);
    void vertical(const Box& b, engine::Vector2& delta, bool snap);
    void carry(float dt);
    void rememberGround();

    float gravity_ = -30.0f;
    float maxFallSpeed_ = 40.0f;
    float maxSlopeAngle_ = 45.0f;
    // Gap kept between the box and what it touches, so rays start outside.
    float skin_ = 0.02f;
    int horizontalRays_ = 4;
    int verticalRays_ = 4;
    bool collisions_ = true;
    bool gravityActive_ = true;
    engine::LayerNames obstacleLayers_ = KitLayers::obstacles();
    engine::LayerNames oneWayLayers_ = KitLayers::oneWayPlatforms();
    std::optional<std::uint32_t> obstaclePinned_;
    std::optional<std::uint32_t> oneWayPinned_;

    engine::Vector2 speed_;
    engine::Vector2 worldSpeed_;
    bool left_ = false;
    bool right_ = false;
    bool above_ = false;
    bool below_ = false;
    bool climbing_ = false;
    float groundAngle_ = 0.0f;
    engine::Ref<engine::Collider2D> ground_;
    // Where the ground was when we last stood on it, to follow its moves.
    engine::Vector2 groundPosition_;
    engine::Vector2 groundVelocity_;
};

}  // namespace kit
