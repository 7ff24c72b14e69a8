/*
 * Keeps one deadline, the earliest start of the next frame, and sets it one budget after each
 * frame's start; the first call never waits.
 */
#include "engine/platform/frame_limiter.hpp"

#include <algorithm>

namespace engine {

double FrameLimiter::waitBeforeFrame(double now, int targetFps) {
    const double budget = 1.0 / (targetFps > 0 ? targetFps : fallbackFps_);
    const double wait = started_ ? std::max(0.0, next_ - now) : 0.0;
    const double start = started_ ? std::max(next_, now) : now;
    next_ = start + budget;
    started_ = true;
    return wait;
}

}  // namespace engine
