#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/types/type_builder.hpp"

namespace game {

// A lever a walker tips by walking across it, the part both lever switches share. Each frame a
// grounded walker over the lever turns it by its walk (−20° a frame at full speed to the right)
// while it keeps walking the way it was walking when it first moved onto the lever; the frame
// a new walk starts does not turn it yet. The angle is kept within the limits. The lever is
// "on" while its angle × fromRight is negative.
class LeverSwitch : public engine::Component {
public:
    static constexpr float kDegreesPerFrame = -20.0f;

    // Into (−180, 180].
    static float SignedAngle(float degrees);

    bool On(float angle) const { return angle * fromRight < 0.0f; }
    float Angle() const;

    engine::Ref<engine::Transform> transformToggle;
    engine::Ref<engine::BoxCollider2D> collider2D;
    float fromRight = 1.0f;
    float minRotation = -40.0f;
    float maxRotation = 40.0f;
    float firstSpeed = 0.0f;
    bool lastIsHit = false;
    std::string soundFX = "sfx_switch";

protected:
    template <class T>
    static void describeLever(engine::TypeBuilder<T>& t) {
        t.field("transformToggle", &LeverSwitch::transformToggle, "the lever, turned about z")
            .field("collider2D", &LeverSwitch::collider2D, "the area a walker tips it in")
            .field("fromRight", &LeverSwitch::fromRight,
                   "1: on when tipped clockwise (walked to the right); -1: the other way")
            .field("minRotation", &LeverSwitch::minRotation, "degrees")
            .field("maxRotation", &LeverSwitch::maxRotation, "degrees")
            .field("firstSpeed", &LeverSwitch::firstSpeed, "the walk that began the contact")
            .field("lastIsHit", &LeverSwitch::lastIsHit, "a walker was on it last frame")
            .field("soundFX", &LeverSwitch::soundFX, "clip played at each switch-over");
    }

    // Tips the lever by whoever walks on it and returns its clamped angle.
    float Poll();
    void PlaySound() const;
};

}  // namespace game
