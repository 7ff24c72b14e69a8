/*
 * Works out waits from one deadline, next_, and leaves the sleeping to the caller.
 */
#include "engine/platform/frame_limiter.hpp"

#include <algorithm>

namespace engine {

int FrameLimiter::paceFor(int targetFps) const {
    return targetFps > 0 ? std::min(targetFps, displayFps_) : displayFps_;
}

double FrameLimiter::waitBeforeFrame(double now, int targetFps) {
    const double budget = 1.0 / paceFor(targetFps);
    const double wait = started_ ? std::max(0.0, next_ - now) : 0.0;
    // Started 10 ms late at 60 fps, a frame puts the next deadline 26.7 ms after the missed one.
    const double start = started_ ? std::max(next_, now) : now;
    next_ = start + budget;
    started_ = true;
    return wait;
}

}  // namespace engine
