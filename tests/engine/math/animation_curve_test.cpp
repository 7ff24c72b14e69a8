/*
 * Checks curves made of time and value keys: what they give between, on and outside their keys,
 * and how keys are put in order. Linear curves run straight from key to key, while smooth ones and
 * those built from a plain key list use cubic pieces with tangents taken from the neighbouring
 * keys. Outside the keys the nearest end value holds.
 */
#include "engine/math/animation_curve.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace engine {
namespace {

TEST(AnimationCurveTest, Evaluates) {
    struct Case {
        const char* name;
        AnimationCurve curve;
        float time;
        float expected;
    };
    // Halfway up the first side, the cubic adds 0.5 x 2 from the end value and 0.125 x 2 from the
    // starting slope, which makes 1.25. A straight line would give 1.
    const AnimationCurve hill{{0.0f, 0.0f}, {1.0f, 2.0f}, {2.0f, 0.0f}};
    const Case cases[] = {
        {"no keys", AnimationCurve{}, 0.5f, 0.0f},
        {"one key holds everywhere", AnimationCurve{{0.3f, 4.0f}}, 9.0f, 4.0f},
        {"two keys make a line", AnimationCurve::linear(0.0f, 1.0f, 2.0f, 3.0f), 0.5f, 1.5f},
        {"before the first key", hill, -1.0f, 0.0f},
        {"after the last key", hill, 5.0f, 0.0f},
        {"on a key", hill, 1.0f, 2.0f},
        // The peak's smooth tangent is flat; the ends lean towards it (slope 2).
        {"between keys, cubic", hill, 0.5f, 1.25f},
        {"a constant curve", AnimationCurve::constant(0.7f), 0.4f, 0.7f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.curve.evaluate(c.time), c.expected, 1e-5f) << c.name;
}

TEST(AnimationCurveTest, AddKeyKeepsTimeOrderAndReplacesAtTheSameTime) {
    AnimationCurve curve;
    // The result is the index at which the key ends up. The later key at time 0 goes in front, 0.5
    // lands between the two, and the second key at time 1 replaces the first one there, so three
    // keys remain.
    EXPECT_EQ(curve.addKey(1.0f, 1.0f), 0);
    EXPECT_EQ(curve.addKey(0.0f, 5.0f), 0);
    EXPECT_EQ(curve.addKey(0.5f, 2.0f), 1);
    EXPECT_EQ(curve.addKey(1.0f, 3.0f), 2);
    ASSERT_EQ(curve.keys().size(), 3u);
    EXPECT_EQ(curve.keys()[0].time, 0.0f);
    EXPECT_EQ(curve.keys()[0].value, 5.0f);
    EXPECT_EQ(curve.keys()[2].time, 1.0f);
    EXPECT_EQ(curve.keys()[2].value, 3.0f);
}

// Authored points, as custom tween eases draw them.
TEST(AnimationCurveTest, LinearPointsInterpolateStraightAndHoldOutside) {
    const AnimationCurve c = AnimationCurve::linear({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}});
    EXPECT_FLOAT_EQ(c.evaluate(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(c.evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(c.evaluate(0.75f), 0.5f);
    EXPECT_FLOAT_EQ(c.evaluate(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(c.evaluate(2.0f), 0.0f);
}

TEST(AnimationCurveTest, SmoothPointsPassThroughTheirPoints) {
    const AnimationCurve c = AnimationCurve::smooth({{0.0f, 0.0f}, {0.3f, 0.8f}, {1.0f, 1.0f}});
    EXPECT_FLOAT_EQ(c.evaluate(0.0f), 0.0f);
    EXPECT_NEAR(c.evaluate(0.3f), 0.8f, 1e-6f);
    EXPECT_FLOAT_EQ(c.evaluate(1.0f), 1.0f);
    // Rises between the first two points without leaving their range.
    EXPECT_GT(c.evaluate(0.15f), 0.0f);
    // A tangent that is too steep would overshoot the second point before reaching it.
    EXPECT_LT(c.evaluate(0.15f), 0.8f);
    // The same tangents as keys added one by one.
    const AnimationCurve added{{0.0f, 0.0f}, {0.3f, 0.8f}, {1.0f, 1.0f}};
    EXPECT_EQ(c, added);
}

TEST(AnimationCurveTest, AuthoredPointsRejectNoneAndUnorderedNamingTheKey) {
    EXPECT_THROW(AnimationCurve::smooth({}), std::invalid_argument);
    EXPECT_THROW(AnimationCurve::linear({}), std::invalid_argument);
    try {
        // The third point repeats the time of the second. addKey would replace the key, but a list
        // of authored points must rise strictly in time. The message counts from 0, so it names
        // key 2.
        AnimationCurve::linear({{0.0f, 0.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}});
        FAIL() << "unordered points were accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("key 2"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace engine
