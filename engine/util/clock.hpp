#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>

namespace engine {

// Monotonic seconds for frame timing; tests and headless runs supply their own.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    virtual double now() = 0;
};

class SteadyFrameClock final : public FrameClock {
public:
    double now() override;
};

// Moves only when told to; headless runs and tests step it once per frame.
class ManualFrameClock final : public FrameClock {
public:
    explicit ManualFrameClock(double start = 0.0) : now_(start) {}
    double now() override { return now_; }
    void advance(double seconds) { now_ += seconds; }
    void set(double seconds) { now_ = seconds; }

private:
    double now_;
};

// Calendar time: UTC now, and the local-time conversions the meta-game needs.
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    virtual ~WallClock() = default;
    virtual TimePoint now() = 0;
    // Local broken-down time for a point; the default uses the process time zone.
    virtual std::tm toLocal(TimePoint t);
    // Inverse of toLocal (tm_isdst is honoured as -1 = let the zone decide).
    virtual TimePoint fromLocal(std::tm local);
};

class SystemWallClock final : public WallClock {
public:
    TimePoint now() override { return std::chrono::system_clock::now(); }
};

// A clock tests set by hand. Local time is UTC plus a fixed offset, so results do not
// depend on the machine's time zone.
class ManualWallClock final : public WallClock {
public:
    explicit ManualWallClock(TimePoint t = {}, std::chrono::seconds utcOffset = {})
        : now_(t), offset_(utcOffset) {}
    TimePoint now() override { return now_; }
    std::tm toLocal(TimePoint t) override;
    TimePoint fromLocal(std::tm local) override;
    void set(TimePoint t) { now_ = t; }
    void advance(std::chrono::seconds s) { now_ += s; }
    void setUtcOffset(std::chrono::seconds s) { offset_ = s; }

private:
    TimePoint now_;
    std::chrono::seconds offset_;
};

// The clock the game reads calendar time from; replaceable for tests.
WallClock& wallClock();
void setWallClock(WallClock* clock);  // nullptr restores the system clock

}  // namespace engine
