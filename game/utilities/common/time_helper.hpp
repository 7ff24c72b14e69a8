#pragma once

#include <string>

namespace Utilities::Common {

// Clock text for timers and countdowns; every number has at least two digits.
// Not reentrant: both operations share one buffer (main thread only).
class TimeHelper {
public:
    TimeHelper() = delete;

    // H:MM:SS with hours counting whole days; shorter forms without pShowFull.
    static std::string FormatHHMMss(double pSeconds, bool pShowFull);
    // M:SS with minutes counting whole hours; shorter form without pShowFull.
    static std::string FormatMMss(double pSeconds, bool pShowFull);

private:
    static inline std::string mTimeBuilder;
};

}  // namespace Utilities::Common
