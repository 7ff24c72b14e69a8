/*
 * Checks that Gradient blends colour and alpha from separate key lists, clamps outside them, and
 * is white without keys.
 */
#include "engine/math/gradient.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(GradientTest, Evaluates) {
    Gradient g;
    // The colour keys are given out of time order on purpose of the check: red at 0 must still
    // come before blue at 1. At 0.25 the colour is a quarter of the way to blue, while alpha,
    // falling from 1 to 0 by 0.5, is already at half.
    g.setKeys({{Color(0, 0, 1), 1.0f}, {Color(1, 0, 0), 0.0f}},
              {{1.0f, 0.0f}, {0.0f, 0.5f}, {0.0f, 1.0f}});
    struct Case {
        float time;
        Color expected;
    };
    const Case cases[] = {
        {-1.0f, Color(1, 0, 0, 1)},
        {0.25f, Color(0.75f, 0, 0.25f, 0.5f)},
        {0.75f, Color(0.25f, 0, 0.75f, 0.0f)},
        {2.0f, Color(0, 0, 1, 0)},
    };
    for (const Case& c : cases) {
        const Color got = g.evaluate(c.time);
        EXPECT_NEAR(got.r, c.expected.r, 1e-5f) << c.time;
        EXPECT_NEAR(got.g, c.expected.g, 1e-5f) << c.time;
        EXPECT_NEAR(got.b, c.expected.b, 1e-5f) << c.time;
        EXPECT_NEAR(got.a, c.expected.a, 1e-5f) << c.time;
    }
    EXPECT_EQ(Gradient{}.evaluate(0.5f), Color::white());
}

}  // namespace
}  // namespace engine
