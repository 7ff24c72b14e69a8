/*
 * Moves its object towards a target that is held as a reference to the target's game object.
 * Starting and stopping only change state, and onUpdate() does the flying once both the flag and a
 * live target are there. While the target is missing nothing moves, yet the flag and speed stay as
 * they were.
 */
#include "kit/items/magnetic_item.hpp"

#include <algorithm>

#include "engine/core/time.hpp"
#include "engine/types/type_builder.hpp"

namespace kit {

void MagneticItem::describe(engine::TypeBuilder<MagneticItem>& t) {
    t.field("typeId", &MagneticItem::typeId_, "which magnets draw it; 0 for any")
        .field("followAcceleration", &MagneticItem::acceleration_, "units per second squared")
        .field("followPositionSpeed", &MagneticItem::maxSpeed_, "top speed, units per second")
        .method("StartFollowing", &MagneticItem::startFollowing)
        .method("StopFollowing", &MagneticItem::stopFollowing);
}

engine::Transform* MagneticItem::target() const {
    engine::GameObject* o = target_.tryGet();
    return o ? &o->transform() : nullptr;
}

void MagneticItem::setTarget(engine::Transform* target) {
    target_ = target ? target->gameObject() : nullptr;
}

void MagneticItem::startFollowing() {
    // A repeated call in mid-flight keeps the speed already built up.
    if (!following_)
        speed_ = 0.0f;
    following_ = true;
}

void MagneticItem::stopFollowing() {
    following_ = false;
    speed_ = 0.0f;
}

void MagneticItem::onUpdate() {
    engine::Transform* to = target();
    if (!following_ || !to)
        return;
    const float dt = engine::Time::deltaTime();
    speed_ = std::min(speed_ + acceleration_ * dt, maxSpeed_);
    const engine::Vector3 here = transform().position();
    const engine::Vector3 goal = to->position();
    const engine::Vector3 d = goal - here;
    const float left = d.magnitude();
    const float step = speed_ * dt;
    // Landing on the goal when the step would reach it prevents overshooting. The second test
    // keeps a zero distance out of the division even if the step is negative.
    transform().setPosition(left <= step || left <= 0.0f ? goal : here + d * (step / left));
}

}  // namespace kit
