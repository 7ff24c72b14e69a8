#pragma once

namespace engine {

// Systems of later layers (physics, tweens, camera, layout, drawing) hook into these points of
// the frame. Order of a frame:
//   1 main-loop queue   2 physics steps (per-step callbacks, then PhysicsStep hooks)
//   3 first-frame calls 4 onUpdate   5 routines, delayed calls   6 Tweens hooks
//   7 onLateUpdate      8 PostLate hooks (camera, layout, particles, skeletons)
//   9 Draw hooks        10 end of frame: end-of-frame routines, EndOfFrame hooks, freeing of
//                          destroyed objects, then a pending scene load
// FrameStart hooks run before all of it, once the frame's time is known (input states advance
// there).
enum class AppPhase {
    PhysicsStep,
    Tweens,
    PostLate,
    Draw,
    EndOfFrame,
    SceneLoaded,
    FrameStart,
    Count
};

}  // namespace engine
