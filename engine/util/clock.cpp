/*
 * Reads frame time and converts calendar time to and from local broken-down time, in whole
 * seconds. Callers get the current calendar clock from wallClock, which falls back to a system
 * clock when none is set.
 */
#include "engine/util/clock.hpp"

#include <atomic>

namespace engine {
namespace {

using std::chrono::floor;
using std::chrono::seconds;
using std::chrono::system_clock;

// floor, not to_time_t: that truncates toward zero and is a second off before 1970.
std::time_t toTimeT(WallClock::TimePoint t) {
    return static_cast<std::time_t>(floor<seconds>(t.time_since_epoch()).count());
}

WallClock::TimePoint fromTimeT(std::time_t t) {
    return WallClock::TimePoint(seconds(static_cast<seconds::rep>(t)));
}

std::atomic<WallClock*> gWallClock{nullptr};

}  // namespace

// Counts from the steady clock's own epoch, so only differences between two readings mean
// anything.
double SteadyFrameClock::now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::tm WallClock::toLocal(TimePoint t) {
    const std::time_t tt = toTimeT(t);
    std::tm local{};
    localtime_r(&tt, &local);
    return local;
}

WallClock::TimePoint WallClock::fromLocal(std::tm local) {
    local.tm_isdst = -1;
    return fromTimeT(std::mktime(&local));
}

std::tm ManualWallClock::toLocal(TimePoint t) {
    // Shifts by the offset, then reads the result as UTC: with 3600, 12:00 UTC becomes 13:00.
    const std::time_t tt = toTimeT(t) + static_cast<std::time_t>(offset_.count());
    std::tm local{};
    gmtime_r(&tt, &local);
    return local;
}

WallClock::TimePoint ManualWallClock::fromLocal(std::tm local) {
    local.tm_isdst = 0;
    return fromTimeT(timegm(&local) - static_cast<std::time_t>(offset_.count()));
}

WallClock& wallClock() {
    static SystemWallClock system;
    WallClock* clock = gWallClock.load(std::memory_order_acquire);
    return clock != nullptr ? *clock : system;
}

// Stores the pointer without taking ownership, so the clock must outlive its use.
void setWallClock(WallClock* clock) {
    gWallClock.store(clock, std::memory_order_release);
}

}  // namespace engine
