#pragma once

#include "engine/core/component.hpp"
#include "engine/math/vector2.hpp"
#include "engine/math/vector3.hpp"
#include "engine/types/type_builder.hpp"

namespace vcam {

class VirtualCamera;

// Moves the virtual camera on its object so that the follow target sits at a point of the
// screen, without rotating it.
//
// Per screen axis (sizes are fractions of the view, measured on the plane of the target):
// - screenPosition (0..1, origin bottom-left) is where the target should appear;
// - inside the dead zone around that point the camera does not move;
// - between the dead zone and the soft zone the camera moves, damped, until the target is back
//   on the dead zone's edge;
// - the target never ends a step outside the soft zone: the camera moves hard to keep it in.
// Damping is exponential in game time, so it does not depend on the frame rate: with a damping
// of d seconds the gap to the wanted position falls to 1 % after d seconds; 0 is immediate.
//
// A perspective lens also puts the camera at z = target z - cameraDistance (damped by the z
// damping); an orthographic one keeps the camera's own z.
class FramingTransposer : public engine::Component {
public:
    // The gap left after `damping` seconds; it sets the speed of the exponential.
    static constexpr float kSettledFraction = 0.01f;

    FramingTransposer() = default;
    static void describe(engine::TypeBuilder<FramingTransposer>& t);

    engine::Vector2 screenPosition() const { return screen_; }
    void setScreenPosition(engine::Vector2 p) { screen_ = p; }
    engine::Vector2 deadZone() const { return deadZone_; }
    void setDeadZone(engine::Vector2 size) { deadZone_ = size; }
    engine::Vector2 softZone() const { return softZone_; }
    void setSoftZone(engine::Vector2 size) { softZone_ = size; }
    engine::Vector3 damping() const { return damping_; }
    void setDamping(engine::Vector3 secondsPerAxis) { damping_ = secondsPerAxis; }
    float cameraDistance() const { return distance_; }
    void setCameraDistance(float d) { distance_ = d; }

    // The next step lands on the framed position at once.
    void resetDamping() { resetPending_ = true; }
    bool dampingResetPending() const { return resetPending_; }

    // The share of a gap that closes in `dt` seconds with that damping.
    static float dampFactor(float damping, float dt);

    // One step of `camera` (which lives on this object) toward its follow target.
    void step(VirtualCamera& camera, float dt, float aspect);

private:
    engine::Vector2 screen_{0.5f, 0.5f};
    engine::Vector2 deadZone_{0.0f, 0.0f};
    engine::Vector2 softZone_{0.8f, 0.8f};
    engine::Vector3 damping_{1.0f, 1.0f, 1.0f};
    float distance_ = 10.0f;
    bool resetPending_ = false;
};

}  // namespace vcam
