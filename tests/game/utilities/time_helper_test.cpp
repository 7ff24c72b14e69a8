/*
 * Checks how a number of seconds becomes clock text with and without leading zero units. The table
 * rows pair an input and the showFull flag with the exact text, and failures print both.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "game/utilities/common/time_helper.hpp"

namespace Utilities::Common {
namespace {

struct ClockCase {
    double seconds;
    bool showFull;
    const char* text;
};

constexpr double kDay = 86400;

TEST(TimeHelperTest, FormatHHMMss) {
    // The short form starts at the largest non-zero unit: 65 gives 01:05 and 5 gives 05. Fractions
    // are cut, so 59.9 gives 59, and 0.5 still gives 00 while 0 gives nothing. Hours do not wrap
    // at a day: 90061 = 25 * 3600 + 61, shown as 25:01:01.
    const ClockCase kCases[] = {
        {0, true, "00:00:00"},
        {0, false, ""},
        {-5, true, "00:00:00"},
        {-5, false, ""},
        {5, false, "05"},
        {0.5, false, "00"},
        {59.9, false, "59"},
        {65, false, "01:05"},
        {65, true, "00:01:05"},
        {3600, false, "01:00:00"},
        {3725, false, "01:02:05"},
        {90061, true, "25:01:01"},
        {kDay + 3 * 3600 + 4 * 60 + 9, false, "27:04:09"},
        {100 * kDay, true, "2400:00:00"},
    };
    for (const auto& [seconds, showFull, text] : kCases) {
        EXPECT_EQ(TimeHelper::FormatHHMMss(seconds, showFull), text)
            << seconds << (showFull ? " full" : "");
    }
}

TEST(TimeHelperTest, FormatMMss) {
    // With no hour field, hours turn into minutes: 3725 = 62 * 60 + 5. In the last row 90061 -
    // 86400 leaves 3661, which is 61:01.
    const ClockCase kCases[] = {
        {0, true, "00:00"},
        {0, false, ""},
        {-1, true, "00:00"},
        {5, false, "05"},
        {5, true, "00:05"},
        {65, false, "01:05"},
        {3725, true, "62:05"},
        {3725, false, "62:05"},
        // Whole days are dropped.
        {90061, true, "61:01"},
    };
    for (const auto& [seconds, showFull, text] : kCases) {
        EXPECT_EQ(TimeHelper::FormatMMss(seconds, showFull), text)
            << seconds << (showFull ? " full" : "");
    }
}

TEST(TimeHelperTest, NonFiniteSecondsDoNotBreakTheText) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(TimeHelper::FormatHHMMss(nan, true), "00:00:00");
    EXPECT_EQ(TimeHelper::FormatMMss(nan, false), "");
    // For infinite or huge values the exact text is left open; the calls must still return
    // something.
    EXPECT_FALSE(TimeHelper::FormatHHMMss(inf, false).empty());
    EXPECT_FALSE(TimeHelper::FormatMMss(1e300, true).empty());
}

TEST(TimeHelperTest, ReturnedTextIsNotOverwrittenByTheNextCall) {
    const std::string first = TimeHelper::FormatHHMMss(65, false);
    const std::string second = TimeHelper::FormatMMss(5, false);
    EXPECT_EQ(first, "01:05");
    EXPECT_EQ(second, "05");
}

}  // namespace
}  // namespace Utilities::Common
