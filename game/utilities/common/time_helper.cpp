/*
 * Turns a number of seconds into clock text. Each formatter empties the shared buffer, answers
 * non-positive input at once, and otherwise lets Split break the time into whole units, picks the
 * shortest layout allowed and writes it into the buffer. The text is returned by copy, so a later
 * call does not change a string already handed out.
 */
#include "game/utilities/common/time_helper.hpp"

#include <fmt/format.h>

#include <cstdint>
#include <iterator>

namespace Utilities::Common {
namespace {

struct Parts {
    std::int64_t mDays;
    std::int64_t mHours;
    std::int64_t mMinutes;
    std::int64_t mSeconds;
};

// Callers handle pSeconds <= 0 (and NaN) first.
Parts Split(double pSeconds) {
    // Keeps the cast defined for absurd inputs; no timer runs that long.
    constexpr double kMaxSeconds = 1e15;
    // The cast drops fractions, so 59.9 counts as 59, and 0.4 becomes 0 and prints as "00" rather
    // than as empty text.
    const auto total = static_cast<std::int64_t>(pSeconds < kMaxSeconds ? pSeconds : kMaxSeconds);
    return {total / 86400, total % 86400 / 3600, total % 3600 / 60, total % 60};
}

}  // namespace

std::string TimeHelper::FormatHHMMss(double pSeconds, bool pShowFull) {
    mTimeBuilder.clear();
    // Written as a negation because NaN fails every comparison and so lands here too.
    if (!(pSeconds > 0)) {
        return pShowFull ? "00:00:00" : "";
    }
    const Parts parts = Split(pSeconds);
    auto out = std::back_inserter(mTimeBuilder);
    if (pShowFull || parts.mHours > 0) {
        fmt::format_to(out, "{:02}:{:02}:{:02}", parts.mHours + 24 * parts.mDays, parts.mMinutes,
                       parts.mSeconds);
    } else if (parts.mMinutes > 0) {
        fmt::format_to(out, "{:02}:{:02}", parts.mMinutes, parts.mSeconds);
    } else {
        fmt::format_to(out, "{:02}", parts.mSeconds);
    }
    return mTimeBuilder;
}

std::string TimeHelper::FormatMMss(double pSeconds, bool pShowFull) {
    mTimeBuilder.clear();
    if (!(pSeconds > 0)) {
        return pShowFull ? "00:00" : "";
    }
    const Parts parts = Split(pSeconds);
    auto out = std::back_inserter(mTimeBuilder);
    if (pShowFull || parts.mHours > 0) {
        fmt::format_to(out, "{:02}:{:02}", parts.mHours * 60 + parts.mMinutes, parts.mSeconds);
    } else if (parts.mMinutes > 0) {
        fmt::format_to(out, "{:02}:{:02}", parts.mMinutes, parts.mSeconds);
    } else {
        fmt::format_to(out, "{:02}", parts.mSeconds);
    }
    return mTimeBuilder;
}

}  // namespace Utilities::Common
