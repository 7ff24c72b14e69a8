/*
 * Samples the shared random generator many times and checks bounds, coverage and repeatability.
 * Integer ranges leave out their upper end while float ranges allow it. The sampling tests set a
 * seed first, so a failure repeats on the next run.
 */
#include "engine/util/random.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace engine {
namespace {

TEST(RandomTest, IntRangeStaysHalfOpenAndReachesEveryValue) {
    struct Case {
        int min, max;
    };
    // The last two rows sit at the limits of int. {INT_MAX - 3, INT_MAX} can give three values,
    // and INT_MAX itself is not one of them.
    const Case cases[] = {
        {0, 1}, {0, 2}, {-3, 3}, {10, 17}, {INT_MIN, INT_MIN + 3}, {INT_MAX - 3, INT_MAX}};
    Random::seed(1234);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << ")");
        std::set<int> seen;
        // The widest row has 7 values, so 2000 draws leave practically no chance of missing one.
        for (int i = 0; i < 2000; ++i) {
            const int v = Random::range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.max - c.min));
    }
}

TEST(RandomTest, IntRangeSpanningWholeIntDoesNotOverflow) {
    Random::seed(5);
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 200; ++i) {
        // The width here is 4294967295, which does not fit in an int.
        const int v = Random::range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        negative = negative || v < 0;
        positive = positive || v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
    struct Case {
        float min, max;
    };
    // The last row is 6e38 wide, more than the largest float of about 3.4e38, so results must stay
    // in bounds although max - min overflows.
    const Case cases[] = {{0.0f, 1.0f}, {-2.5f, 2.5f}, {100.0f, 100.5f}, {-3.0e38f, 3.0e38f}};
    Random::seed(99);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << "]");
        // Each extreme starts at the opposite end, so the first draw replaces both.
        float low = c.max;
        float high = c.min;
        for (int i = 0; i < 5000; ++i) {
            const float v = Random::range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LE(v, c.max);
            low = std::min(low, v);
            high = std::max(high, v);
        }
        // Spread over the range rather than stuck near one end.
        const float span = c.max - c.min;
        EXPECT_LT(low, c.min + span * 0.01f);
        EXPECT_GT(high, c.max - span * 0.01f);
    }
}

TEST(RandomTest, ValueIsWithinUnitInterval) {
    Random::seed(7);
    for (int i = 0; i < 5000; ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST(RandomTest, EmptyOrReversedRangeGivesMin) {
    EXPECT_EQ(Random::range(5, 5), 5);
    // A reversed range returns its first argument, 5, and not the smaller of the two.
    EXPECT_EQ(Random::range(5, 4), 5);
    EXPECT_EQ(Random::range(INT_MAX, INT_MIN), INT_MAX);
    EXPECT_EQ(Random::range(2.0f, 2.0f), 2.0f);
    EXPECT_EQ(Random::range(2.0f, -1.0f), 2.0f);
}

TEST(RandomTest, SameSeedReplaysTheSameSequence) {
    auto draw = [] {
        std::vector<float> out;
        for (int i = 0; i < 50; ++i) {
            // Integers below 1000 convert to float exactly, so the sequences can be compared for
            // equality. Mixing three kinds of draw shows that one seed governs them all.
            out.push_back(static_cast<float>(Random::range(0, 1000)));
            out.push_back(Random::range(-1.0f, 1.0f));
            out.push_back(Random::value());
        }
        return out;
    };
    Random::seed(42);
    const auto first = draw();
    Random::seed(43);
    const auto other = draw();
    Random::seed(42);
    EXPECT_EQ(draw(), first);
    EXPECT_NE(other, first);
}

}  // namespace
}  // namespace engine
