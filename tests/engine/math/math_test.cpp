/*
 * Checks the rotation, scalar and box maths on small worked inputs. The larger tests keep inputs
 * beside their expected results in a table and run each row under a trace that names the input, so
 * a failure can be tied to its row. Rotations and boxes are compared within a tolerance, while
 * float-to-int conversions must match exactly. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/bounds.hpp"
#include "engine/math/mathf.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/math/vector2.hpp"

namespace engine {
namespace {

void expectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(QuaternionTest, EulerReadsBackInZeroTo360) {
    struct Case {
        Vector3 in;
        Vector3 out;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},           {{0, 0, -30}, {0, 0, 330}},
        {{0, 180, 0}, {0, 180, 0}},       {{0, -90, 0}, {0, 270, 0}},
        {{0, 0, 720 + 45}, {0, 0, 45}},   {{30, 40, 50}, {30, 40, 50}},
        {{10, 200, 350}, {10, 200, 350}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        Vector3 e = Quaternion::euler(c.in).eulerAngles();
        expectNear(e, c.out);
        // The tolerance alone is too lax here: -0.0005 would pass as near 0, yet it lies outside
        // the half-open range.
        for (float v : {e.x, e.y, e.z}) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LT(v, 360.0f);
        }
    }
}

TEST(QuaternionTest, RotatesVectorsAndComposes) {
    // A half turn about Y mirrors the right axis, which facing flips rely on.
    expectNear(Quaternion::euler(0, 180, 0) * Vector3::right(), {-1, 0, 0});
    expectNear(Quaternion::euler(0, 0, 90) * Vector3::right(), {0, 1, 0});
    Quaternion a = Quaternion::euler(0, 0, 30);
    Quaternion b = Quaternion::euler(0, 0, 60);
    EXPECT_TRUE(Quaternion::approximately(a * b, Quaternion::euler(0, 0, 90)));
    EXPECT_NEAR(Quaternion::angle(a, b), 30.0f, 1e-2f);
    // Applied Z, then X, then Y.
    Quaternion q = Quaternion::euler(90, 90, 0);
    // The two orders give different results: turning about X first puts forward on the Y axis,
    // where the Y turn leaves it, while turning about Y first would leave it on the X axis.
    expectNear(q * Vector3::forward(),
               Quaternion::euler(0, 90, 0) * (Quaternion::euler(90, 0, 0) * Vector3::forward()));
}

TEST(MathfTest, HelpersTheGameRulesRelyOn) {
    EXPECT_EQ(mathf::sign(0.0f), 1.0f);
    EXPECT_EQ(mathf::sign(-0.5f), -1.0f);
    EXPECT_EQ(mathf::lerp(0.0f, 10.0f, 2.0f), 10.0f);  // t clamped
    EXPECT_EQ(mathf::lerp(0.0f, 10.0f, -1.0f), 0.0f);
    EXPECT_EQ(mathf::roundToInt(30.0f * 2.0f), 60);
    EXPECT_EQ(mathf::roundToInt(2.5f), 2);  // ties to even
    EXPECT_FLOAT_EQ(mathf::repeat360(-90.0f), 270.0f);
    // The argument is the next float above 1, where std::acos would return NaN.
    EXPECT_NEAR(mathf::acosClamped(1.0000001f), 0.0f, 1e-6f);
    Vector2 d{1, -1};
    EXPECT_EQ(Vector2::reflect(d, {0, 1}), Vector2(1, 1));
}

// Content can hold any float; turned into an int it must saturate, never be undefined.
TEST(MathfTest, FloatToIntSaturatesAndTakesNaNAsZero) {
    constexpr int kTop = std::numeric_limits<int>::max();
    constexpr int kBottom = std::numeric_limits<int>::min();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // `saturated` drops the fraction toward zero, so -1.7 gives -1 where rounding and flooring
    // give -2. A float cannot hold kTop: it rounds up to 2^31, so the largest float that still
    // fits is 2^31 - 128.
    struct Case {
        float v;
        int saturated, rounded, ceiled, floored;
    };
    const Case cases[] = {
        {1.7f, 1, 2, 2, 1},
        {-1.7f, -1, -2, -1, -2},
        {2.5f, 2, 2, 3, 2},  // halves round to even
        {2.4e12f, kTop, kTop, kTop, kTop},
        {-2.4e12f, kBottom, kBottom, kBottom, kBottom},
        {3.0e38f, kTop, kTop, kTop, kTop},
        {kInf, kTop, kTop, kTop, kTop},
        {-kInf, kBottom, kBottom, kBottom, kBottom},
        {nan, 0, 0, 0, 0},
        {2147483520.0f, 2147483520, 2147483520, 2147483520, 2147483520},  // the last float below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(mathf::saturateToInt(c.v), c.saturated);
        EXPECT_EQ(mathf::roundToInt(c.v), c.rounded);
        EXPECT_EQ(mathf::ceilToInt(c.v), c.ceiled);
        EXPECT_EQ(mathf::floorToInt(c.v), c.floored);
    }
    // These are doubles on purpose. As a float, 2147483646.9 would round to 2^31 and saturate to
    // kTop instead of losing only its fraction.
    EXPECT_EQ(mathf::saturateToInt(-2147483648.9), kBottom);
    EXPECT_EQ(mathf::saturateToInt(2147483646.9), 2147483646);
}

TEST(BoundsTest, SetMinKeepsMax) {
    Bounds b({0, 0, 0}, {10, 4, 2});
    // The constructor takes a centre and a full size, so the box starts at (-5, -2, -1) to (5, 2,
    // 1). Moving the minimum has to change both: along x the centre becomes 1.5 and the size 7.
    b.setMin({-2, -1, -1});
    expectNear(b.max(), {5, 2, 1});
    expectNear(b.min(), {-2, -1, -1});
    EXPECT_TRUE(b.contains({4.9f, 1.9f, 0}));
    EXPECT_FALSE(b.contains({5.1f, 0, 0}));
}

}  // namespace
}  // namespace engine
