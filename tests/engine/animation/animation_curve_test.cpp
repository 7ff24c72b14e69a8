/*
 * Evaluates keyed curves at chosen times and compares them with values worked out by hand. Keys go
 * in through addKey(), with explicit tangents or without, and the tests then read evaluate(),
 * duration() and the stored keys. Outside its keys a curve holds the nearest end value.
 */
#include "engine/math/animation_curve.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace engine {
namespace {

TEST(AnimationCurveTest, EvaluatesAsATable) {
    AnimationCurve line;
    line.addKey(0.0f, 0.0f);
    line.addKey(2.0f, 4.0f);

    AnimationCurve hill;  // automatic tangents: flat on top, one-sided slopes at the ends
    hill.addKey(2.0f, 0.0f);
    hill.addKey(0.0f, 0.0f);  // out of order on purpose
    hill.addKey(1.0f, 1.0f);

    AnimationCurve ease;  // explicit flat tangents: smoothstep
    ease.addKey(0.0f, 0.0f, 0.0f, 0.0f);
    ease.addKey(1.0f, 1.0f, 0.0f, 0.0f);

    AnimationCurve single;
    single.addKey(0.5f, 7.0f);

    const AnimationCurve empty;

    struct Case {
        const char* what;
        const AnimationCurve& curve;
        float time;
        float value;
    };
    const Case cases[] = {
        {"two keys are a line", line, 0.5f, 1.0f},
        {"held before the first key", line, -3.0f, 0.0f},
        {"held after the last key", line, 9.0f, 4.0f},
        {"on a key", hill, 1.0f, 1.0f},
        {"between keys", hill, 0.5f, 0.625f},
        {"mirrored", hill, 1.5f, 0.625f},
        {"smoothstep quarter", ease, 0.25f, 0.15625f},
        {"smoothstep half", ease, 0.5f, 0.5f},
        {"one key is a constant", single, 100.0f, 7.0f},
        {"no keys", empty, 1.0f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(c.curve.evaluate(c.time), c.value) << c.what;

    EXPECT_FLOAT_EQ(hill.duration(), 2.0f);
    ASSERT_EQ(hill.keys().size(), 3u);
    // The end slopes are those of the only neighbouring segment, 1 and -1, and the middle one is
    // (0 - 0) / 2 = 0. Halfway up, the slope of 1 adds 0.125 to 0.5, which gives the 0.625 in the
    // table.
    EXPECT_FLOAT_EQ(hill.keys()[0].outTangent, 1.0f);
    EXPECT_FLOAT_EQ(hill.keys()[1].inTangent, 0.0f);
    EXPECT_FLOAT_EQ(hill.keys()[2].inTangent, -1.0f);
}

TEST(AnimationCurveTest, AKeyAtAnExistingTimeReplacesIt) {
    AnimationCurve c;
    c.addKey(0.0f, 0.0f);
    c.addKey(1.0f, 1.0f);
    c.addKey(1.0f, 3.0f);
    ASSERT_EQ(c.keys().size(), 2u);
    // The first key's slope has to follow the replacement: left at 1, the curve would give 1.25
    // here, not 1.5.
    EXPECT_FLOAT_EQ(c.evaluate(0.5f), 1.5f);
}

}  // namespace
}  // namespace engine
