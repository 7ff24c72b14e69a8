/*
 * Carries the player along a straight tween, once per platform, and then may open a door. Entering
 * the trigger boards the figure, and the first boarding starts the trip; the tween's completion
 * either starts the way back or calls Finish(), which shuts the trigger, turns the door and lets
 * riders go. `moved` guards against a second trip, while `originTaken_` lets the first frame or
 * the first boarding, whichever comes first, record the start.
 */
#include "game/objects/item_moving_platform.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/hinge_joint2d.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/util/log.hpp"
#include "game/characters/player_controller.hpp"
#include "game/level/marker_support.hpp"
#include "packages/tween/tweens.hpp"

namespace game {

namespace {

// Null means that the toucher is not the player or that no controller was found for it, so callers
// have to check.
PlayerController* figureOf(engine::Collider2D& other) {
    engine::GameObject* o = TaggedToucher(other, "Player");
    return o ? o->getComponentInParent<PlayerController>() : nullptr;
}

}  // namespace

void ItemMovingPlatform::describe(engine::TypeBuilder<ItemMovingPlatform>& t) {
    t.field("destination", &ItemMovingPlatform::destination, "where the trip ends")
        .field("duration", &ItemMovingPlatform::duration, "seconds of one leg")
        .field("roundTrip", &ItemMovingPlatform::roundTrip, "come back to the start after arriving")
        .field("rotateOnComplete", &ItemMovingPlatform::rotateOnComplete,
               "at the end, drive door1 open")
        .field("title", &ItemMovingPlatform::title, "a label")
        .field("door1", &ItemMovingPlatform::door1, "the hinge of a door opened at the end")
        .field("angleRotate", &ItemMovingPlatform::angleRotate,
               "degrees the door opens to; the sign gives the way")
        .method("Rotate", &ItemMovingPlatform::Rotate);
}

float ItemMovingPlatform::DoorMotorSpeed(float angleRotate) {
    // No angle is no way to turn: the motor is left off rather than driven by 0 / 0.
    if (angleRotate == 0.0f || !std::isfinite(angleRotate))
        return 0.0f;
    // Dividing by the magnitude leaves just the sign: 90 gives 200 and -45 gives -200, so the size
    // of the angle has no effect on the speed.
    return angleRotate * kDoorSpeed / std::abs(angleRotate);
}

void ItemMovingPlatform::onFirstFrame() {
    // A figure placed inside the trigger may have started the trip in the physics step before.
    if (!moved) {
        origin = transform().position();
        originTaken_ = true;
    }
    auto* rail = getComponent<engine::LineRenderer>();
    const engine::Transform* to = destination.tryGet();
    if (!rail || !to)
        return;
    const engine::Vector3 end = to->position();
    engine::Vector3 offset;
    // The comparison is exact, so a tiny difference on both axes already counts as slanted. A trip
    // from (0, 0) to (5, 0) gets a rail from (-0.12, -0.02) to (4.88, -0.02).
    if (end.y == origin.y)
        offset = {kRailAlong, kRailAcross, 0.0f};
    else if (end.x == origin.x)
        offset = {kRailAcross, kRailAlong, 0.0f};
    else {
        // A slanted trip has no rail.
        rail->setPositionCount(0);
        return;
    }
    // The renderer sits on the platform itself; in local space the rail would travel along with
    // it.
    rail->setUseWorldSpace(true);
    rail->setPositionCount(2);
    rail->setPosition(0, origin + offset);
    rail->setPosition(1, end + offset);
}

void ItemMovingPlatform::Board(engine::Collider2D& other) {
    PlayerController* figure = figureOf(other);
    if (!figure || figure->dead)
        return;
    // Riding comes before the `moved` check, so a figure that steps on during the trip is carried
    // without starting another.
    figure->RideOn(transform());
    if (moved)
        return;
    const engine::Transform* to = destination.tryGet();
    // With no destination `moved` stays false, so the figure rides a platform at rest and a later
    // boarding tries again.
    if (!to)
        return;
    moved = true;
    if (!originTaken_) {
        origin = transform().position();
        originTaken_ = true;
    }
    starter_ = figure;
    // The callbacks hold a Ref instead of `this`, so a platform destroyed during the trip is found
    // missing rather than used.
    engine::Ref<ItemMovingPlatform> self(this);
    tween::move(transform(), to->position(), duration)
        .setEase(engine::Ease::Linear)
        .onComplete([self] {
            ItemMovingPlatform* me = self.tryGet();
            if (!me)
                return;
            if (!me->roundTrip) {
                me->Finish();
                return;
            }
            // The way back takes the full `duration` again: with 2 s a round trip lasts 4 s.
            tween::move(me->transform(), me->origin, me->duration)
                .setEase(engine::Ease::Linear)
                .onComplete([self] {
                    if (ItemMovingPlatform* back = self.tryGet())
                        back->Finish();
                });
        });
}

void ItemMovingPlatform::onTriggerEnter2D(engine::Collider2D& other) {
    Board(other);
}

void ItemMovingPlatform::onTriggerStay2D(engine::Collider2D& other) {
    // A rider that jumped and landed again inside the trigger is aboard again once it stands.
    PlayerController* figure = figureOf(other);
    // The Riding() test keeps a figure already aboard from being boarded again at each step.
    if (figure && figure->grounded && !figure->jumped && figure->Riding() != &transform())
        Board(other);
}

void ItemMovingPlatform::onTriggerExit2D(engine::Collider2D& other) {
    PlayerController* figure = figureOf(other);
    // A figure that has meanwhile boarded another platform keeps that ride.
    if (figure && figure->Riding() == &transform())
        figure->StopRiding();
}

void ItemMovingPlatform::Finish() {
    finished_ = true;
    // The trigger goes off before the riders are released: left on, onTriggerStay2D would take a
    // standing figure aboard again.
    if (auto* trigger = getComponent<engine::BoxCollider2D>())
        trigger->setEnabled(false);
    Rotate();
    PlayerController::ReleaseRiders(transform());
    if (PlayerController* figure = starter_.tryGet(); figure && figure->Riding() == &transform())
        figure->StopRiding();
    engine::Log::debug("ItemMovingPlatform '{}': trip over", gameObject()->name());
}

void ItemMovingPlatform::Rotate() {
    if (!rotateOnComplete)
        return;
    engine::Log::debug("completed");
    engine::HingeJoint2D* door = door1.tryGet();
    if (!door)
        return;
    const engine::JointAngleLimits2D limits = door->limits();
    // The new range runs between the old lower limit and the angle, whichever is smaller: from a
    // lower limit of 0, 90 gives 0 to 90 and -90 gives -90 to 0. The old upper limit is dropped.
    door->setLimits({std::min(limits.min, angleRotate), std::max(limits.min, angleRotate)});
    door->setUseLimits(true);
    const float speed = DoorMotorSpeed(angleRotate);
    if (speed == 0.0f)
        return;
    // Only the speed is changed; the motor's other settings are carried over in the copy.
    engine::JointMotor2D motor = door->motor();
    motor.motorSpeed = speed;
    door->setMotor(motor);
    door->setUseMotor(true);
}

// A platform that is switched off must not keep figures attached to it; the same goes for one
// about to be destroyed.
void ItemMovingPlatform::onDisable() {
    PlayerController::ReleaseRiders(transform());
}

void ItemMovingPlatform::onBeforeDestroy() {
    PlayerController::ReleaseRiders(transform());
}

}  // namespace game
