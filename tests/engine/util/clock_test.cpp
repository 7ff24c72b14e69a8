/*
 * Checks a wall clock whose time and UTC offset are set by hand, converting between instants and
 * calendar fields in both directions, then checks swapping the process-wide clock for it. kMoment
 * is the fixed instant behind most expected values.
 */
#include "engine/util/clock.hpp"

#include <gtest/gtest.h>

#include <chrono>

namespace engine {
namespace {

using namespace std::chrono;

// 2021-03-04 05:06:07 UTC.
constexpr sys_seconds kMoment{seconds(1614834367)};

TEST(ManualWallClockTest, LocalTimeAppliesOffsetAndRoundTrips) {
    struct Case {
        seconds offset;
        int year, mon, mday, hour, min;
    };
    const Case cases[] = {
        {hours(0), 2021, 2, 4, 5, 6},
        {hours(2), 2021, 2, 4, 7, 6},
        {-hours(8), 2021, 2, 3, 21, 6},  // crosses back a day
        {hours(5) + minutes(30), 2021, 2, 4, 10, 36},
        {hours(19), 2021, 2, 5, 0, 6},  // crosses forward a day
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset.count());
        ManualWallClock clock(kMoment, c.offset);
        const std::tm local = clock.toLocal(clock.now());
        EXPECT_EQ(local.tm_year + 1900, c.year);
        EXPECT_EQ(local.tm_mon, c.mon);
        EXPECT_EQ(local.tm_mday, c.mday);
        EXPECT_EQ(local.tm_hour, c.hour);
        EXPECT_EQ(local.tm_min, c.min);
        EXPECT_EQ(local.tm_sec, 7);
        EXPECT_EQ(clock.fromLocal(local), kMoment);
    }
}

TEST(ManualWallClockTest, FromLocalNormalisesOutOfRangeFields) {
    // The clock's own time plays no part here, as toLocal is given kMoment. At +1 h that is 06:06,
    // so adding 24 leaves hour 30, which must carry into the next day.
    ManualWallClock clock({}, hours(1));
    std::tm local = clock.toLocal(kMoment);
    local.tm_hour += 24;
    EXPECT_EQ(clock.fromLocal(local), kMoment + hours(24));
}

TEST(ManualWallClockTest, BeforeEpochRoundsDownToWholeSeconds) {
    ManualWallClock clock;
    const std::tm local = clock.toLocal(system_clock::time_point(-milliseconds(500)));
    EXPECT_EQ(local.tm_year + 1900, 1969);
    EXPECT_EQ(local.tm_sec, 59);
}

TEST(WallClockTest, SetWallClockReplacesAndNullRestores) {
    ManualWallClock manual(kMoment);
    setWallClock(&manual);
    EXPECT_EQ(wallClock().now(), kMoment);
    // The global clock holds the address of a local, so it is put back before that local is
    // destroyed.
    setWallClock(nullptr);
    EXPECT_NE(&wallClock(), &manual);
    EXPECT_GT(wallClock().now(), kMoment);
}

}  // namespace
}  // namespace engine
