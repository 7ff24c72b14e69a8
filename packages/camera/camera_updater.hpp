#pragma once

namespace engine {
class Application;
}  // namespace engine

namespace vcam {

// The one frame hook of the virtual cameras in an Application, in the PostLate point of the
// frame (after every late update, so targets have moved). It runs, in this order: every enabled
// VirtualCamera's follow and confine step, then every enabled CameraBrain. PostLate hooks run in
// the order they were added: this one is added when the first virtual camera or brain is
// enabled, so particle systems or skeletons enabled before that step before the camera does
// (they do not read the camera), and drawing always comes after.
//
// Everything steps on game time: at time scale 0 virtual cameras do not move and blends hold.
class CameraUpdater {
public:
    // Adds the hook to `app` unless it is there already.
    static void install(engine::Application& app);
    // Width over height of the view being framed: the first brain's camera, else the main
    // camera, else 16:9.
    static float viewAspect();
    // One pass: what the hook runs with this frame's game step.
    static void update(float dt);
};

}  // namespace vcam
