#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/types/type_builder.hpp"
#include "packages/camera/camera_state.hpp"
#include "packages/camera/lens_settings.hpp"

namespace engine {
class Transform;
}  // namespace engine

namespace vcam {

// A place the real camera can be: its own transform is the pose, plus a lens. The CameraBrain on
// the real camera shows the enabled one of highest priority (of equals, the one enabled last).
//
// Each frame after the late updates (in game time, so nothing moves at time scale 0) an enabled
// virtual camera moves toward its follow target: through a FramingTransposer on its object when
// there is one, else by keeping the target's x and y and its own z. A CameraConfiner on the
// object then keeps the view inside the level's box.
class VirtualCamera : public engine::Component {
public:
    VirtualCamera() = default;
    static void describe(engine::TypeBuilder<VirtualCamera>& t);

    // The enabled virtual cameras on objects that are on, in the order they were enabled.
    static std::vector<VirtualCamera*> allEnabled();
    // The one a brain shows: highest priority, ties to the most recently enabled; null if none.
    static VirtualCamera* highestPriority();

    // Null when no target is set or the target is gone.
    engine::Transform* follow() const { return follow_.tryGet(); }
    void setFollow(engine::Transform* target) { follow_ = target; }
    void clearFollow() { follow_.reset(); }

    int priority() const { return priority_; }
    void setPriority(int priority) { priority_ = priority; }

    LensSettings lens() const;
    void setLens(const LensSettings& lens);
    bool orthographic() const { return orthographic_; }
    void setOrthographic(bool o) { orthographic_ = o; }
    float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float size) { orthographicSize_ = size; }
    float fieldOfView() const { return fieldOfView_; }
    void setFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float nearClipPlane() const { return near_; }
    void setNearClipPlane(float d) { near_ = d; }
    float farClipPlane() const { return far_; }
    void setFarClipPlane(float d) { far_ = d; }

    // This object's world pose and the lens.
    CameraState state() const;

    // Jumps to the follow target's x and y, keeping this camera's own z, and drops the
    // transposer's damping so that nothing smooths over the jump. The confiner applies at once.
    // Without a target, only the damping is dropped.
    void teleportToTarget();
    // The next follow step lands on the framed position at once.
    void resetDamping();

    // One follow-and-confine step; the frame hook calls it with the real camera's aspect.
    void step(float dt, float aspect);

    void onEnable() override;
    void onDisable() override;

    // Order of enabling, for ties of priority.
    std::uint64_t enableStamp() const { return stamp_; }

private:
    void confine(float aspect);

    engine::Ref<engine::Transform> follow_;
    int priority_ = 10;
    bool orthographic_ = true;
    float orthographicSize_ = 5.0f;
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    std::uint64_t stamp_ = 0;
};

}  // namespace vcam
