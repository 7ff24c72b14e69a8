#pragma once

#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/math/vector3.hpp"
#include "packages/tween/tween.hpp"

namespace tween {

// Which local pose channel a shake or punch moves.
enum class PoseChannel { Position, Rotation, Scale };

// Base of shakes and punches: an offset around the local pose captured at start (added to
// position and scale; Euler degrees turned on top of the rotation). The offset is zero at the
// end, so these end exactly where they started; loops restart from the same captured pose.
// Eases do not apply: the shape over time is the tween's own.
class OffsetTween : public Tween {
public:
    OffsetTween(engine::Transform& transform, PoseChannel channel, float duration);

protected:
    // The offset at time fraction t of a loop; must be zero at t = 1.
    virtual engine::Vector3 offsetAt(float t) const = 0;
    // Called once at start, after the pose is captured.
    virtual void prepare() {}
    // A tween that never moves anything writes nothing, so it can serve as a timer without
    // fighting other tweens on the same channel.
    virtual bool moves() const = 0;

    void capture() override;
    void apply(float progress, float linear) override;

private:
    engine::Ref<engine::Transform> transform_;
    PoseChannel channel_;
    engine::Vector3 startVector_;
    engine::Quaternion startRotation_;
};

}  // namespace tween
