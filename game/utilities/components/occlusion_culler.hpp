#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/frame_hook.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/math/vector3.hpp"
#include "engine/render/camera.hpp"
#include "engine/types/type_builder.hpp"

namespace Utilities::Components {

class OcclusionCulledRenderer;

// Switches off the registered groups of renderers that lie outside the main camera's view,
// testing only in frames in which the camera moved, turned or zoomed (a still camera costs one
// comparison a frame). It tests after the cameras have moved, before drawing. Switched off, it
// shows every registered group.
class OcclusionCuller : public engine::Component {
public:
    OcclusionCuller() = default;
    OcclusionCuller(const OcclusionCuller& other)
        : engine::Component(other), mainCamera(other.mainCamera) {}
    static void describe(engine::TypeBuilder<OcclusionCuller>& t);

    // The stored culler or, without one, the first found in the loaded scenes; none is made.
    static OcclusionCuller* Instance();

    engine::Ref<engine::Camera> mainCamera;
    std::vector<engine::Ref<OcclusionCulledRenderer>> culledRenderers;
    int visibleCount = 0;
    bool initialized = false;

    void Register(OcclusionCulledRenderer* pObj);
    void UnRegister(OcclusionCulledRenderer* pObj);
    // Frames in which the view was tested (tests and benches read it).
    int Tests() const { return mTests; }

    // The frame's pass (run by the culler itself after the cameras move): tests the view when
    // the camera moved.
    void Test();

    void onCreate() override;
    void onFirstFrame() override;
    void onDisable() override;
    void onDestroy() override;

private:
    bool CameraStill(const engine::Camera& camera) const;

    engine::Vector3 mLastCamPos;
    engine::Quaternion mLastCamRot;
    float mLastCamSize = 0.0f;
    float mLastCamAspect = 0.0f;
    bool mTestedOnce = false;
    int mTests = 0;
    engine::FrameHook mPass;

    static inline engine::Ref<OcclusionCuller> mInstance;
};

}  // namespace Utilities::Components
