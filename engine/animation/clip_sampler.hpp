#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/animated_pose.hpp"
#include "engine/animation/animation_clip.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"

namespace engine {

// A clip bound to the object it animates: curve targets found once (a missing path, type or
// field is one warning), then sampled into a pose and its events fired as playback passes.
class ClipSampler {
public:
    // `owner` names the animating component in warnings.
    ClipSampler(std::shared_ptr<const AnimationClip> clip, GameObject& root, std::string owner);

    const AnimationClip& clip() const { return *clip_; }

    // Clip time of a playback position (seconds since the clip started, unwrapped).
    float clipTime(double playback, bool loop) const;
    void sample(double playback, bool loop, float weight, AnimatedPose& pose) const;
    // Fires the events playback passes going from `from` to `to` (seconds, unwrapped):
    // (from, to], or [from, to] for the first step of a playback. A looping clip fires each
    // event once per cycle.
    void fireEvents(double from, double to, bool includeFrom, bool loop);

private:
    struct Bound {
        const ClipCurve* curve;
        std::string channel;
        AnimatedPose::Value target;
    };

    void bind(GameObject& root);
    void fire(const ClipEvent& event);
    void warnOnce(const std::string& what);

    std::shared_ptr<const AnimationClip> clip_;
    Ref<GameObject> root_;
    std::string owner_;
    std::vector<Bound> bound_;
    std::set<std::string> warned_;
};

}  // namespace engine
