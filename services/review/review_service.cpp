/*
 * Plays a store's review exchange in simulated time, in two steps taken in order: a request that
 * yields a numbered ticket, then a launch that spends it. Both return their task at once, and the
 * delayed answers come from timeline callbacks, so they arrive only as advance() is called.
 */
#include "services/review/review_service.hpp"

#include "engine/util/log.hpp"

namespace services {

const char* reviewOutcomeName(ReviewOutcome outcome) {
    switch (outcome) {
        case ReviewOutcome::Success:
            return "success";
        case ReviewOutcome::RequestError:
            return "request-error";
        case ReviewOutcome::LaunchError:
            return "launch-error";
    }
    return "?";
}

// Compares against reviewOutcomeName, so both directions share one spelling; `out` keeps its value
// when nothing matches.
bool parseReviewOutcome(std::string_view text, ReviewOutcome& out) {
    for (ReviewOutcome o :
         {ReviewOutcome::Success, ReviewOutcome::RequestError, ReviewOutcome::LaunchError}) {
        if (text == reviewOutcomeName(o)) {
            out = o;
            return true;
        }
    }
    return false;
}

ReviewService::ReviewService(ReviewSimulation simulation, engine::MainThreadQueue& mainLoop)
    : sim_(simulation), queue_(mainLoop) {}

Task<ReviewInfo> ReviewService::requestReviewFlow() {
    Task<ReviewInfo>::Source source(queue_);
    engine::Log::info("review: flow requested");
    // The outcome is read when the delay ends, so a change made through simulation() meanwhile
    // still decides this answer.
    timeline_.after(sim_.requestLatency, [this, source]() mutable {
        if (sim_.outcome == ReviewOutcome::RequestError) {
            engine::Log::warning("review: the request failed (the store is unavailable)");
            source.fault("the store is unavailable");
            return;
        }
        const ReviewInfo info{nextTicket_++};
        engine::Log::info("review: ticket {} granted", info.id);
        source.complete(info);
    });
    return source.task();
}

Task<> ReviewService::launchReviewFlow(const ReviewInfo& info) {
    Task<>::Source source(queue_);
    // Tickets must rise: once ticket 2 is used, ticket 1 is refused too. A default ReviewInfo (id
    // 0) fails, since lastUsed_ starts at 0.
    if (info.id <= lastUsed_ || info.id >= nextTicket_) {
        engine::Log::warning("review: ticket {} is not valid", info.id);
        source.fault("invalid review ticket");
        return source.task();
    }
    // Spent before the outcome is looked at, so a failed launch uses up its ticket as well.
    lastUsed_ = info.id;
    if (sim_.outcome == ReviewOutcome::LaunchError) {
        timeline_.after(sim_.requestLatency, [source]() mutable {
            engine::Log::warning("review: the flow could not be launched");
            source.fault("the review flow could not be launched");
        });
        return source.task();
    }
    ++flowsShown_;
    engine::Log::info("review: the store's review sheet is up");
    timeline_.after(sim_.flowSeconds, [source]() mutable {
        engine::Log::info("review: the review sheet closed");
        source.complete({});
    });
    return source.task();
}

}  // namespace services
