#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/vector3.hpp"
#include "engine/physics/contact_listener2d.hpp"

namespace engine {
class HingeJoint2D;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class PlayerController;

// A platform that carries the player once: the player stepping into its trigger rides it to
// `destination` over `duration` (and back when `roundTrip`), then the trigger goes off, the
// rider is let go and, with `rotateOnComplete`, the door `door1` swings open to `angleRotate`.
// A horizontal or vertical trip draws its rail with the line renderer on the same object.
class ItemMovingPlatform : public engine::Component, public engine::ContactListener2D {
public:
    // Rail points sit this far from the trip's ends (x, y) for a horizontal trip; swapped for
    // a vertical one.
    static constexpr float kRailAlong = -0.12f;
    static constexpr float kRailAcross = -0.02f;
    // Degrees per second of the door's motor.
    static constexpr float kDoorSpeed = 200.0f;

    static void describe(engine::TypeBuilder<ItemMovingPlatform>& t);

    void onFirstFrame() override;
    void onTriggerEnter2D(engine::Collider2D& other) override;
    void onTriggerStay2D(engine::Collider2D& other) override;
    void onTriggerExit2D(engine::Collider2D& other) override;
    void onDisable() override;
    void onBeforeDestroy() override;

    void Rotate();
    // Arrived for good: the trip is over and the trigger off.
    bool finished() const { return finished_; }
    // The motor speed Rotate gives the door: its direction from the sign of `angleRotate`, and
    // 0 (motor left off) when `angleRotate` is 0.
    static float DoorMotorSpeed(float angleRotate);

    bool moved = false;
    engine::Ref<engine::Transform> destination;
    float duration = 2.0f;
    bool roundTrip = false;
    engine::Vector3 origin;
    bool rotateOnComplete = false;
    std::string title = "OnComplete";
    engine::Ref<engine::HingeJoint2D> door1;
    float angleRotate = 90.0f;

private:
    void Board(engine::Collider2D& other);
    void Finish();

    engine::Ref<PlayerController> starter_;
    bool finished_ = false;
    bool originTaken_ = false;
};

}  // namespace game
