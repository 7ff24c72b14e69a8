/*
 * Drives the real camera from the virtual ones. Each step takes the virtual camera with the
 * highest priority, starts a blend or a cut if it differs from the last, and writes the resulting
 * state out. Enabling a brain also installs the updater for the application.
 */
#include "packages/camera/camera_brain.hpp"

#include <algorithm>

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/util/log.hpp"
#include "packages/camera/camera_updater.hpp"
#include "packages/camera/virtual_camera.hpp"

namespace vcam {
namespace {

std::vector<CameraBrain*>& enabledList() {
    static std::vector<CameraBrain*> list;
    return list;
}

// EaseInOut is slow at both ends: t = 0.25 gives 0.0625 * 2.5, about 0.156, while 0, 0.5 and 1
// stay as they are.
float shape(BlendCurve curve, float t) {
    if (curve == BlendCurve::Linear)
        return t;
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

void CameraBrain::describe(engine::TypeBuilder<CameraBrain>& t) {
    t.field("blendTime", &CameraBrain::blendTime_,
            "seconds to move between virtual cameras; 0 cuts")
        .enumField("blendCurve", &CameraBrain::blendCurve_, {"Linear", "EaseInOut"});
}

std::vector<CameraBrain*> CameraBrain::allEnabled() {
    return enabledList();
}

engine::Camera* CameraBrain::outputCamera() const {
    return gameObject()->getComponent<engine::Camera>();
}

void CameraBrain::step(float dt) {
    engine::Camera* camera = outputCamera();
    if (!camera) {
        if (!std::exchange(warnedNoCamera_, true))
            engine::Log::warning("CameraBrain on '{}' has no Camera next to it",
                                 gameObject()->name());
        return;
    }
    VirtualCamera* best = VirtualCamera::highestPriority();
    if (!best) {
        // shownAny_ is left set, so a virtual camera enabled later can still blend from the pose
        // the real camera was left in.
        live_.reset();
        blending_ = false;
        return;
    }
    if (live_.tryGet() != best) {
        blending_ = shownAny_ && blendTime_ > 0.0f;
        if (blending_) {
            // Taken from the real camera, which may itself be midway through a blend, so an
            // interrupted blend continues from the current view without a jump.
            from_ = CameraState::of(*camera);
            blendElapsed_ = 0.0f;
        }
        live_ = best;
    }
    CameraState out = best->state();
    if (blending_) {
        blendElapsed_ += std::max(dt, 0.0f);
        const float t = blendElapsed_ / blendTime_;
        if (t >= 1.0f) {
            blending_ = false;
        } else {
            out = CameraState::blend(from_, out, shape(blendCurve_, t));
        }
    }
    out.applyTo(*camera);
    shownAny_ = true;
}

void CameraBrain::onEnable() {
    CameraUpdater::install(engine::Application::current());
    enabledList().push_back(this);
}

void CameraBrain::onDisable() {
    std::erase(enabledList(), this);
}

}  // namespace vcam
