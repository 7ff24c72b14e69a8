#pragma once

#include "engine/core/component.hpp"

namespace engine {

class Animated;

// Steps every enabled animator and legacy animation once a frame, in the Tweens phase of the
// frame: after onUpdate (so parameters set there count this frame) and before onLateUpdate
// (so followers and cameras see the animated pose, and the skeletons of the PostLate phase
// see the animation this frame's states asked for). Uses game time: frozen at time scale 0.
class AnimationUpdater {
public:
    static void add(Component& component, Animated& animated);
    static void remove(const Component& component);
    // Steps every listed one; the frame hook calls it with Time::deltaTime().
    static void step(float dt);
};

}  // namespace engine
