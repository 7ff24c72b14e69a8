/*
 * Pins down how Config handles calendar time: when the per-day counters are reset, how the seconds
 * stamp and the free-spin wait are counted, and how the last daily reward time is kept as local
 * text. The tests place the fixture's hand-set clock, let Config read or write through an
 * in-memory store, and then look at the stored value or at Config's answer. Local time runs two
 * hours ahead of UTC, so a result taken from the wrong calendar shows another date or hour. The
 * day-reset tables reuse one store and clear it before each row.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "game/data/config.hpp"
#include "tests/engine/core/log_capture.hpp"
#include "tests/game/data/config_fixture.hpp"

namespace game::testing {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

class ConfigCalendarTest : public ConfigFixture {
protected:
    // Gives both counters values that a reset would change, so a reset can be told from a check
    // that did nothing.
    void DirtyDayCounters() {
        Config::spinCountInDay = 3;
        Config::claimedFreeCoinInDay = true;
    }
    bool DayCountersWereReset() {
        return Config::spinCountInDay == 0 && !Config::claimedFreeCoinInDay;
    }
};

TEST_F(ConfigCalendarTest, FirstDayCheckResetsAndRecordsTheLocalDate) {
    // Local 2024-03-01 00:30 is still February 29th in UTC.
    clock_.set(Local(2024, 3, 1, 0, 30));
    DirtyDayCounters();
    Config::ChecNewDay();
    EXPECT_TRUE(DayCountersWereReset());
    // March 1st is day 31 + 29 + 1 = 61 of 2024, counted from 1; the UTC date would give 60. The
    // fallback of -1 makes a missing key fail.
    EXPECT_EQ(store_->getInt("lastDay", -1), 61);
    EXPECT_EQ(store_->getInt("lastYear", -1), 2024);
}

TEST_F(ConfigCalendarTest, DayCountersResetOnlyOnANewLocalDate) {
    struct Case {
        const char* name;
        TimePoint first;
        TimePoint second;
        bool resets;
    };
    // Day and year both matter: January 15th is day 15 in 2024 and in 2025, so only the year tells
    // them apart. A different date is enough, it need not be later: going back from day 131 to day
    // 130 resets too.
    const Case kCases[] = {
        {"same local day", Local(2024, 5, 10, 0, 0, 1), Local(2024, 5, 10, 23, 59, 59), false},
        {"local midnight", Local(2024, 5, 10, 23, 59, 59), Local(2024, 5, 11), true},
        // UTC crosses midnight between these, local time does not.
        {"UTC midnight only", Local(2024, 5, 10, 1), Local(2024, 5, 10, 3), false},
        // Local time crosses midnight, UTC does not.
        {"local midnight, same UTC date", Local(2024, 5, 10, 23), Local(2024, 5, 11, 0, 30), true},
        {"same date a year later", Local(2024, 1, 15, 12), Local(2025, 1, 15, 12), true},
        {"same day of year in a later year", Local(2023, 5, 10), Local(2025, 5, 10), true},
        {"new year", Local(2024, 12, 31, 23), Local(2025, 1, 1, 1), true},
        {"clock set back a day", Local(2024, 5, 10), Local(2024, 5, 9), true},
    };
    for (const auto& [name, first, second, resets] : kCases) {
        store_->deleteAll();
        clock_.set(first);
        Config::ChecNewDay();
        // Must follow the first check, which resets the counters itself on an empty store and
        // records the date the second check compares with.
        DirtyDayCounters();
        clock_.set(second);
        Config::ChecNewDay();
        EXPECT_EQ(DayCountersWereReset(), resets) << name;
    }
}

// Data written before the year was recorded holds only "lastDay".
TEST_F(ConfigCalendarTest, StoredDayWithoutYearCountsAsYesterdaysYear) {
    struct Case {
        const char* name;
        int lastDay;
        TimePoint now;
        bool resets;
    };
    // The missing year is taken from the day before now. On 2024-05-10 (day 131) that gives 2024,
    // so a stored 131 means today. On 2025-01-01 it also gives 2024, so a stored 1 means the first
    // day of 2024 and the counters are reset.
    const Case kCases[] = {
        {"same day", 131, Local(2024, 5, 10, 9), false},
        {"earlier day", 130, Local(2024, 5, 10, 9), true},
        {"day 1 on new year's day", 1, Local(2025, 1, 1, 9), true},
    };
    for (const auto& [name, lastDay, now, resets] : kCases) {
        store_->deleteAll();
        store_->setInt("lastDay", lastDay);
        clock_.set(now);
        // The counters live in the same store, so they have to be set after deleteAll.
        DirtyDayCounters();
        Config::ChecNewDay();
        EXPECT_EQ(DayCountersWereReset(), resets) << name;
    }
}

TEST_F(ConfigCalendarTest, TimeStampCountsWholeUtcSecondsSince2021) {
    struct Case {
        TimePoint now;
        std::int64_t stamp;
    };
    // Part seconds are dropped, so 1999 ms gives 1. A year of 365 days is 365 * 86,400 =
    // 31,536,000 seconds.
    const Case kCases[] = {
        {Utc(2021, 1, 1), 0},
        {Utc(2021, 1, 1) + milliseconds{1999}, 1},
        {Utc(2022, 1, 1), 31'536'000},
        // Past the int32 range: 28854 days.
        {Utc(2100, 1, 1), 2'492'985'600},
    };
    for (const auto& [now, stamp] : kCases) {
        clock_.set(now);
        EXPECT_EQ(Config::GetTimeStamp(), stamp);
    }
}

TEST_F(ConfigCalendarTest, SpinIsFreeEightHoursAfterTheLastFreeSpin) {
    clock_.set(Utc(2024, 5, 10, 8));
    Config::lastSpinFree = Config::GetTimeStamp();
    EXPECT_FALSE(Config::IsSpinFree());
    // Eight hours are 28,800 seconds: this stops one second short, and the next step lands exactly
    // on the limit, which already counts as free.
    clock_.advance(seconds{28799});
    EXPECT_FALSE(Config::IsSpinFree());
    clock_.advance(seconds{1});
    EXPECT_TRUE(Config::IsSpinFree());
}

TEST_F(ConfigCalendarTest, LastDailyRewardTimeDefaultsToOneDayBeforeNowLocal) {
    clock_.set(Utc(2024, 5, 10, 12) + milliseconds{700});
    // Now is 14:00:00.7 in local time; the default goes back one day and drops the fraction.
    EXPECT_EQ(std::string(Config::lastDailyRewardTime), "2024-05-09T14:00:00");
    EXPECT_EQ(Config::lastDailyRewardTime.time(), Utc(2024, 5, 9, 12));
}

TEST_F(ConfigCalendarTest, UnreadableLastDailyRewardTimeReadsAsTheDefaultAndIsLoggedOnce) {
    clock_.set(Utc(2024, 5, 10, 12));
    struct Case {
        const char* label;
        std::function<void(engine::SettingsStore&)> store;
        bool damaged;
    };
    const auto text = [](const char* t) {
        return [=](engine::SettingsStore& s) { s.setString("LastDailyRewardTime", t); };
    };
    const Case cases[] = {
        {"nothing stored", [](engine::SettingsStore&) {}, false},
        {"empty", text(""), false},
        {"a word", text("yesterday"), true},
        {"another form", text("5/9/2024 2:00:00 PM"), true},
        {"a space for the T", text("2024-05-09 14:00:00"), true},
        {"no such day", text("2024-02-30T10:00:00"), true},
        {"a number", [](engine::SettingsStore& s) { s.setInt("LastDailyRewardTime", 5); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto store = engine::SettingsStore::openInMemory();
        engine::Settings::use(store.get());
        c.store(*store);
        // The raw entry, kept to show that reading damaged text does not replace it with the
        // default.
        const auto before = store->get("LastDailyRewardTime");
        // The fixture's errors_ collects Error lines only, and this damage is logged as a Warning.
        engine::test::LogCapture log;
        EXPECT_EQ(Config::lastDailyRewardTime.get(), "2024-05-09T14:00:00");
        EXPECT_EQ(Config::lastDailyRewardTime.time(), Utc(2024, 5, 9, 12));
        // Both reads above met the damaged value, yet only one warning is expected.
        EXPECT_EQ(log.count(engine::LogLevel::Warning, "stored setting LastDailyRewardTime"),
                  c.damaged ? 1 : 0);
        EXPECT_EQ(store->get("LastDailyRewardTime"), before) << "kept";
    }
    // The stores made in the loop are gone by now, so the settings must point at the fixture's
    // store again.
    engine::Settings::use(store_.get());
}

TEST_F(ConfigCalendarTest, LastDailyRewardTimeIsStoredInLocalTime) {
    Config::lastDailyRewardTime = Local(2024, 5, 10, 23, 5, 9) + milliseconds{400};
    EXPECT_EQ(store_->getString("LastDailyRewardTime"), "2024-05-10T23:05:09");
    EXPECT_EQ(Config::lastDailyRewardTime.time(), Local(2024, 5, 10, 23, 5, 9));

    Config::lastDailyRewardTime = "2023-12-31T00:00:00";
    EXPECT_EQ(store_->getString("LastDailyRewardTime"), "2023-12-31T00:00:00");
}

TEST_F(ConfigCalendarTest, AssigningUnreadableTextKeepsTheStoredTimeAndLogs) {
    Config::lastDailyRewardTime = "2024-05-10T23:05:09";
    Config::lastDailyRewardTime = "tomorrow";
    EXPECT_EQ(store_->getString("LastDailyRewardTime"), "2024-05-10T23:05:09");
    // Refused text on assignment is logged as an Error, unlike damage found on reading.
    EXPECT_EQ(errors_.size(), 1u);
}

TEST_F(ConfigCalendarTest, LocalDateTimeTextParsesOnlyInTheFixedForm) {
    struct Case {
        const char* text;
        std::optional<TimePoint> parsed;
    };
    // Each field needs its full width in digits, and the date must exist: 2024 has a February
    // 29th, 2023 has none. "+024" fills the four places of the year, but a sign is not a digit.
    // The year 9999 is refused although its form is right.
    const Case kCases[] = {
        {"2024-05-10T14:00:00", Local(2024, 5, 10, 14)},
        {"2024-02-29T23:59:59", Local(2024, 2, 29, 23, 59, 59)},
        {"1999-12-31T00:00:00", Local(1999, 12, 31)},
        {"2023-02-29T00:00:00", std::nullopt},
        {"2024-04-31T00:00:00", std::nullopt},
        {"2024-00-10T00:00:00", std::nullopt},
        {"2024-13-10T00:00:00", std::nullopt},
        {"2024-05-00T00:00:00", std::nullopt},
        {"2024-05-10T24:00:00", std::nullopt},
        {"2024-05-10T14:60:00", std::nullopt},
        {"2024-05-10T14:00:60", std::nullopt},
        {"2024-05-10T14:00", std::nullopt},
        {"2024-05-10T14:00:00Z", std::nullopt},
        {"2024-05-10 14:00:00", std::nullopt},
        {"+024-05-10T14:00:00", std::nullopt},
        {"2024-05-1xT14:00:00", std::nullopt},
        {"9999-05-10T14:00:00", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, parsed] : kCases) {
        EXPECT_EQ(Config::ParseLocalDateTime(text), parsed) << text;
    }
}

TEST_F(ConfigCalendarTest, LocalDateTimeTextRoundTrips) {
    // Whole seconds only: the text has no fraction, so a moment with milliseconds would not come
    // back equal.
    for (TimePoint t :
         {Local(2024, 1, 1), Local(2024, 5, 10, 23, 59, 59), Local(2030, 7, 4, 5, 6, 7)}) {
        const std::string text = Config::FormatLocalDateTime(t);
        EXPECT_EQ(Config::ParseLocalDateTime(text), t) << text;
    }
    // Fixes the exact text with its leading zeros; the loop alone would accept another form that
    // both functions agree on.
    EXPECT_EQ(Config::FormatLocalDateTime(Local(2024, 3, 4, 5, 6, 7)), "2024-03-04T05:06:07");
}

}  // namespace
}  // namespace game::testing
