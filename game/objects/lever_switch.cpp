/*
 * Turns a lever by the speed of whoever walks over it and reports the resulting angle. Poll() does
 * the frame's work: it casts for a walker, turns the lever, notes how the contact began, then
 * clamps and writes back the angle, with or without a walker.
 */
#include "game/objects/lever_switch.hpp"

#include <algorithm>

#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "game/objects/switch_cast.hpp"
#include "game/objects/trap_sound.hpp"
#include "kit/controller/kit_layers.hpp"

namespace game {

float LeverSwitch::SignedAngle(float degrees) {
    // Whole turns go first, then one shift: 750 becomes 390, then 30; 320 becomes -40; -180
    // becomes 180.
    while (degrees > 360.0f)
        degrees -= 360.0f;
    while (degrees < -360.0f)
        degrees += 360.0f;
    if (degrees > 180.0f)
        degrees -= 360.0f;
    else if (degrees <= -180.0f)
        degrees += 360.0f;
    return degrees;
}

float LeverSwitch::Angle() const {
    const engine::Transform* lever = transformToggle.tryGet();
    return lever ? SignedAngle(lever->localEulerAngles().z) : 0.0f;
}

float LeverSwitch::Poll() {
    engine::Transform* lever = transformToggle.tryGet();
    if (const engine::BoxCollider2D* area = collider2D.tryGet()) {
        const engine::RaycastHit2D hit =
            SwitchCast::Over(*area, engine::Physics2D::layerMask({kit::KitLayers::kPlayer}));
        if (hit) {
            const float s = SwitchCast::WalkerOf(hit).speed();
            // Positive only while both walks go the same way; standing still or turning back
            // leaves the lever alone.
            if (lever && s * firstSpeed > 0.0f) {
                engine::Vector3 e = lever->localEulerAngles();
                e.z += s * kDegreesPerFrame;
                lever->setLocalEulerAngles(e);
            }
            // Someone who arrives standing still is not noted until the first step.
            if (s != 0.0f && !lastIsHit) {
                lastIsHit = true;
                firstSpeed = s;
            }
        } else {
            lastIsHit = false;
            // A walk that comes back starts afresh: its first frame does not turn the lever.
            firstSpeed = 0.0f;
        }
    }
    if (!lever)
        return 0.0f;
    engine::Vector3 e = lever->localEulerAngles();
    // The sign has to be restored before clamping: with limits of ±40, a raw 350 would end at 40
    // instead of -10. The min and max accept limits given in either order.
    const float angle = std::clamp(SignedAngle(e.z), std::min(minRotation, maxRotation),
                                   std::max(minRotation, maxRotation));
    e.z = angle;
    lever->setLocalEulerAngles(e);
    return angle;
}

void LeverSwitch::PlaySound() const {
    TrapSound::Play2D(soundFX, transform().position());
}

}  // namespace game
