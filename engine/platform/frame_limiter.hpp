#pragma once

namespace engine {

// Paces frames to a rate without trusting vsync: each frame may start one budget after the
// previous one; a frame that starts late starts at once and the pace goes on from there, so a
// stall is never caught up with a burst of frames.
class FrameLimiter {
public:
    // Used while the game asks for no rate (target frame rate <= 0).
    explicit FrameLimiter(int fallbackFps = 60)
        : fallbackFps_(fallbackFps > 0 ? fallbackFps : 60) {}

    // Seconds to wait, from `now`, before the next frame starts, for a wanted rate.
    double waitBeforeFrame(double now, int targetFps);
    void reset() { started_ = false; }

private:
    int fallbackFps_;
    bool started_ = false;
    double next_ = 0.0;
};

}  // namespace engine
