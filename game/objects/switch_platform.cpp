/*
 * Holds a path platform still until the player first touches the switch, then sets it going. The
 * first frame moves the platform's own speed into platformSpeed and leaves the platform at 0; the
 * trigger puts that speed back, moves the handle and plays the clip. isActive makes the press
 * one-way, as nothing here clears it afterwards.
 */
#include "game/objects/switch_platform.hpp"

#include "engine/core/game_object.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/util/log.hpp"
#include "game/level/marker_support.hpp"
#include "game/objects/trap_sound.hpp"
#include "kit/platforms/path_moving_platform.hpp"
#include "packages/tween/tweens.hpp"

namespace game {

void SwitchPlatform::describe(engine::TypeBuilder<SwitchPlatform>& t) {
    t.field("platform", &SwitchPlatform::platform, "the path platform it starts")
        .field("handle", &SwitchPlatform::handle, "the part that moves when pressed (its own)")
        .field("button", &SwitchPlatform::button, "a push button, else a lever")
        .field("activateSFX", &SwitchPlatform::activateSFX, "clip played when pressed")
        .field("platformSpeed", &SwitchPlatform::platformSpeed,
               "the platform's own speed, kept on the first frame")
        .field("isActive", &SwitchPlatform::isActive, "pressed already");
}

void SwitchPlatform::onFirstFrame() {
    kit::PathMovingPlatform* p = platform.tryGet();
    if (!p)
        return;
    // Read before the speed is zeroed; the other way round 0 would be kept and the press would
    // restore 0.
    platformSpeed = p->movementSpeed();
    p->setMovementSpeed(0.0f);
    isActive = false;
}

void SwitchPlatform::onTriggerEnter2D(engine::Collider2D& other) {
    if (isActive || !TaggedToucher(other, "Player"))
        return;
    // Set before the optional parts, so a switch with no platform or handle still counts as
    // pressed and sounds only once.
    isActive = true;
    if (kit::PathMovingPlatform* p = platform.tryGet())
        p->setMovementSpeed(platformSpeed);
    if (engine::Transform* h = handle.tryGet()) {
        if (button)
            tween::moveLocalY(*h, kButtonDownY, kButtonSeconds).setEase(engine::Ease::Linear);
        else
            tween::rotateLocal(*h, {0.0f, 0.0f, kLeverAngle}, kLeverSeconds)
                .setEase(engine::Ease::Linear);
    }
    TrapSound::Play2D(activateSFX, transform().position());
    engine::Log::debug("SwitchPlatform '{}': starts its platform", gameObject()->name());
}

}  // namespace game
