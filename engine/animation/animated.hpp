#pragma once

namespace engine {

// A component that AnimationUpdater steps once a frame while it is enabled.
class Animated {
public:
    virtual ~Animated() = default;
    // dt: game seconds of this frame.
    virtual void advanceAnimation(float dt) = 0;

protected:
    Animated() = default;
    Animated(const Animated&) = default;
    Animated& operator=(const Animated&) = default;
};

}  // namespace engine
