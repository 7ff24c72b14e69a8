#pragma once

#include <string>

namespace engine {

// What an animator needs from a skeleton on its object: a component of the skeleton package
// derives from this next to Component, and the animator finds it among the object's
// components (or its descendants') when a state whose clip names a skeleton animation starts.
class SkeletonAnimationTarget {
public:
    virtual ~SkeletonAnimationTarget() = default;

    // Starts the named animation, mixing from the one before over mixDuration seconds (the
    // transition's cross-fade time; 0 for a cut).
    virtual void playAnimation(const std::string& name, bool loop, float mixDuration) = 0;
    // The animator's playback rate (animator speed x state speed); 0 while the animator is
    // disabled, so the skeleton freezes with it. Game time scaling stays the skeleton's job.
    virtual void setAnimationSpeed(float /*speed*/) {}

protected:
    SkeletonAnimationTarget() = default;
    SkeletonAnimationTarget(const SkeletonAnimationTarget&) = default;
    SkeletonAnimationTarget& operator=(const SkeletonAnimationTarget&) = default;
};

}  // namespace engine
