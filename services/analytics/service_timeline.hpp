#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace services {

// Simulated latency: work due after a delay, run by advance() on the main thread. Time moves
// only when told, so tests and headless runs never wait on the wall clock.
class ServiceTimeline {
public:
    void after(double delay, std::function<void()> fn);
    // Runs what came due, in order of due time, then of scheduling; work scheduled by it with no
    // delay runs in the same call.
    void advance(double seconds);
    double now() const { return now_; }
    std::size_t pending() const { return timers_.size(); }

private:
    struct Timer {
        double due;
        std::uint64_t seq;
        std::function<void()> fn;
    };
    double now_ = 0.0;
    std::uint64_t nextSeq_ = 0;
    std::vector<Timer> timers_;
};

}  // namespace services
