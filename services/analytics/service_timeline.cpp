/*
 * Keeps a simulated clock and a list of callbacks, and on each advance runs those whose time has
 * come until none is left due.
 */
#include "services/analytics/service_timeline.hpp"

#include <algorithm>

namespace services {

void ServiceTimeline::after(double delay, std::function<void()> fn) {
    timers_.push_back({now_ + std::max(0.0, delay), nextSeq_++, std::move(fn)});
}

void ServiceTimeline::advance(double seconds) {
    now_ += std::max(0.0, seconds);
    for (;;) {
        auto split = std::stable_partition(timers_.begin(), timers_.end(),
                                           [&](const Timer& t) { return t.due > now_; });
        if (split == timers_.end())
            return;
        // Due timers leave the list before the first one runs, because a callback may call
        // after(), and growing timers_ would invalidate iterators into it.
        std::vector<Timer> due(std::make_move_iterator(split),
                               std::make_move_iterator(timers_.end()));
        timers_.erase(split, timers_.end());
        std::sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) {
            return a.due != b.due ? a.due < b.due : a.seq < b.seq;
        });
        for (auto& t : due)
            t.fn();
    }
}

}  // namespace services
