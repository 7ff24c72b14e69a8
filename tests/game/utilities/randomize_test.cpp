/*
 * Checks weighted index draws by counting many of them and comparing the shares with the weights,
 * and by repeating lists that have one possible answer. Fixed seeds make the sequence repeatable.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/util/random.hpp"
#include "game/utilities/common/randomize.hpp"

namespace Utilities::Common {
namespace {

constexpr int kDraws = 20000;

std::map<int, int> Tally(const std::vector<int>& chances) {
    engine::Random::seed(20240510);
    std::map<int, int> counts;
    for (int i = 0; i < kDraws; ++i)
        ++counts[Randomize::GetRandomIndexOfChances(chances)];
    return counts;
}

TEST(RandomizeTest, ZeroWeightsAreNeverDrawnAndEqualWeightsSplitEvenly) {
    const auto counts = Tally({0, 5, 0, 5});
    // The map gains a key when an index is drawn, so size 2 together with keys 1 and 3 proves that
    // the zero-weight indices never came up.
    ASSERT_EQ(counts.size(), 2u);
    ASSERT_TRUE(counts.count(1) && counts.count(3));
    // 10000 are expected, within 400; the standard deviation of such a count is about 71.
    EXPECT_NEAR(counts.at(1), kDraws / 2, kDraws / 50);
    EXPECT_NEAR(counts.at(3), kDraws / 2, kDraws / 50);
}

TEST(RandomizeTest, DrawsFollowTheWeights) {
    const auto counts = Tally({1, 3});
    EXPECT_NEAR(counts.at(0), kDraws / 4, kDraws / 50);
    EXPECT_NEAR(counts.at(1), kDraws * 3 / 4, kDraws / 50);
}

struct FixedCase {
    const char* what;
    std::vector<int> chances;
    int index;
};

TEST(RandomizeTest, ListsWithOnlyOnePossibleAnswer) {
    // For {-5, 10} the total is 5 and index 0 is skipped, so any roll lands on index 1. With no
    // positive weight the answer falls back to 0.
    const FixedCase kCases[] = {
        {"all zero", {0, 0}, 0},
        {"empty", {}, 0},
        {"one weight", {7}, 0},
        {"only the last is positive", {0, 0, 3}, 2},
        // A negative weight lowers the total but is skipped on the walk.
        {"negative first", {-5, 10}, 1},
        {"total of zero still walks the positive ones", {-5, 5}, 1},
    };
    engine::Random::seed(7);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < 200; ++i) {
            ASSERT_EQ(Randomize::GetRandomIndexOfChances(c.chances), c.index);
        }
    }
}

}  // namespace
}  // namespace Utilities::Common
