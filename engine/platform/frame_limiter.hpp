#pragma once

namespace engine {

// Paces frames to a rate without trusting vsync: each frame may start one budget after the
// previous one; a frame that starts late starts at once and the pace goes on from there, so a
// stall is never caught up with a burst of frames.
class FrameLimiter {
public:
    // Frames nobody can see are not drawn: the pace never goes above the display's rate (60 when
    // it is unknown), whatever the game asks for.
    explicit FrameLimiter(int displayFps = 60) : displayFps_(displayFps > 0 ? displayFps : 60) {}

    // The rate frames are paced at for a wanted rate: the wanted one when it is lower than the
    // display's, else the display's (also when the game asks for none, <= 0).
    int paceFor(int targetFps) const;
    // Seconds to wait, from `now`, before the next frame starts, for a wanted rate.
    double waitBeforeFrame(double now, int targetFps);
    void reset() { started_ = false; }

private:
    int displayFps_;
    bool started_ = false;
    double next_ = 0.0;
};

}  // namespace engine
