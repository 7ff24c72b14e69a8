#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/types/type_builder.hpp"
#include "packages/camera/camera_state.hpp"

namespace engine {
class Camera;
}  // namespace engine

namespace vcam {

class VirtualCamera;

enum class BlendCurve { Linear, EaseInOut };

// Sits next to the real engine::Camera and, once a frame after the virtual cameras have moved,
// writes the pose and lens of the one to show (VirtualCamera::highestPriority) to it. With no
// virtual camera enabled, the camera keeps its last pose and lens.
//
// A change of virtual camera is a cut unless blendTime is above 0: then the view moves from
// where the real camera was at the change (a still snapshot) to the live new camera over that
// many seconds of game time. The very first camera shown is always a cut.
class CameraBrain : public engine::Component {
public:
    CameraBrain() = default;
    static void describe(engine::TypeBuilder<CameraBrain>& t);

    // The enabled brains on objects that are on.
    static std::vector<CameraBrain*> allEnabled();

    float blendTime() const { return blendTime_; }
    void setBlendTime(float seconds) { blendTime_ = seconds; }
    BlendCurve blendCurve() const { return blendCurve_; }
    void setBlendCurve(BlendCurve curve) { blendCurve_ = curve; }

    // The virtual camera shown now; null when none is enabled.
    VirtualCamera* liveCamera() const { return live_.tryGet(); }
    bool isBlending() const { return blending_; }
    // The real camera on this object; null when there is none.
    engine::Camera* outputCamera() const;

    // One frame of output; the frame hook calls it after every virtual camera has moved.
    void step(float dt);

    void onEnable() override;
    void onDisable() override;

private:
    float blendTime_ = 0.0f;
    BlendCurve blendCurve_ = BlendCurve::EaseInOut;
    engine::Ref<VirtualCamera> live_;
    CameraState from_;
    float blendElapsed_ = 0.0f;
    bool blending_ = false;
    bool shownAny_ = false;
    bool warnedNoCamera_ = false;
};

}  // namespace vcam
