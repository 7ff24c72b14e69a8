#include "engine/platform/frame_limiter.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(FrameLimiterTest, PacesFramesWithoutCatchingUp) {
    // Each step: the time a frame is asked for, the rate wanted, and the wait expected.
    struct Step {
        double now;
        int fps;
        double wait;
    };
    const Step steps[] = {
        {0.000, 50, 0.000},  // the first frame starts at once
        {0.005, 50, 0.015},  // early: wait out the 20 ms budget
        {0.020, 50, 0.020},  // on time for the second frame, the third is due at 0.040
        {0.100, 50, 0.000},  // a stall: start now, no burst afterwards
        {0.101, 50, 0.019},  // paced from the late frame
        {0.140, 25, 0.000},  // a new rate sets the deadline after this frame
        {0.141, 25, 0.039},  {0.220, -1, 0.000},   // no rate asked for: the display's 100 fps
        {0.220, -1, 0.010},  {0.240, 300, 0.000},  // more than the display shows: still 100
        {0.241, 300, 0.009},
    };
    FrameLimiter limiter(100);
    for (const Step& s : steps)
        EXPECT_NEAR(limiter.waitBeforeFrame(s.now, s.fps), s.wait, 1e-9) << "at " << s.now;
}

TEST(FrameLimiterTest, PacesAtTheDisplaysRateUnlessAskedForLess) {
    struct Case {
        int display;
        int target;
        int pace;
    };
    const Case cases[] = {
        {60, 300, 60},  {60, 30, 30},  {60, 60, 60}, {144, 300, 144},
        {144, -1, 144}, {144, 0, 144}, {0, 300, 60},  // an unknown display counts as 60 Hz
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FrameLimiter(c.display).paceFor(c.target), c.pace)
            << c.display << " Hz display, " << c.target << " asked";
    }
}

}  // namespace
}  // namespace engine
