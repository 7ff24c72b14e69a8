/*
 * Keeps timed calls tied to components and fires the due ones when run() is given the current
 * time. Each call holds its owner's lifeline, so a dead owner is noticed without touching it.
 * Cancelling also flags the shared call, which stops a pass already under way from firing it.
 */
#include "engine/core/invoke_scheduler.hpp"

#include <algorithm>

#include "engine/core/application.hpp"
#include "engine/core/component.hpp"
#include "engine/util/log.hpp"

namespace engine {

void InvokeScheduler::add(Component& owner, std::function<void()> fn, double due, double interval) {
    auto call = std::make_shared<Call>();
    call->owner = &owner;
    call->line = owner.lifeline();
    call->fn = std::move(fn);
    call->due = due;
    call->interval = interval;
    calls_.push_back(std::move(call));
}

void InvokeScheduler::cancel(const Component& owner) {
    for (auto& c : calls_) {
        if (c->owner == &owner)
            c->cancelled = true;
    }
    std::erase_if(calls_, [](const auto& c) { return c->cancelled; });
}

bool InvokeScheduler::has(const Component& owner) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const auto& c) {
        return c->owner == &owner && !c->cancelled && c->line->alive;
    });
}

void InvokeScheduler::run(double now) {
    // Calls added by the calls themselves wait for the next pass.
    std::vector<std::shared_ptr<Call>> batch = calls_;
    for (auto& c : batch) {
        if (c->cancelled)
            continue;
        if (!c->line->alive) {
            c->cancelled = true;
            continue;
        }
        // The tolerance absorbs rounding in summed times.
        if (now + 1e-9 < c->due)
            continue;
        // State changes before the call runs, so has() inside a one-shot no longer counts it.
        // Repeats step from the due time: due 1.0, interval 0.5, run at 1.7 gives 1.5, which is
        // due again next pass.
        if (c->interval < 0.0) {
            c->cancelled = true;
        } else {
            // At most one firing per frame, even after a long hitch.
            c->due = c->interval > 0.0 ? c->due + c->interval : now;
        }
        invokeGuarded(*c->owner, "a delayed call", c->fn);
    }
    std::erase_if(calls_, [](const auto& c) { return c->cancelled; });
}

}  // namespace engine
