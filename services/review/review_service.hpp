#pragma once

#include "services/analytics/service_timeline.hpp"
#include "services/analytics/task.hpp"
#include "services/review/review_types.hpp"

namespace engine {
class MainThreadQueue;
}

namespace services {

// The store's in-app review stand-in: a request yields a ticket (or an error) after a delay, and
// launching the flow with it shows the store's sheet, which ends with or without an error. As
// with the real store, the app never learns whether or how the player rated. Each step is
// logged; answers continue on the main loop.
class ReviewService {
public:
    ReviewService(ReviewSimulation simulation, engine::MainThreadQueue& mainLoop);

    Task<ReviewInfo> requestReviewFlow();
    // A ticket used once already, or not handed out, fails the launch.
    Task<> launchReviewFlow(const ReviewInfo& info);

    int flowsShown() const { return flowsShown_; }
    ReviewSimulation& simulation() { return sim_; }
    void advance(double seconds) { timeline_.advance(seconds); }

private:
    ReviewSimulation sim_;
    engine::MainThreadQueue& queue_;
    ServiceTimeline timeline_;
    int nextTicket_ = 1;
    int lastUsed_ = 0;
    int flowsShown_ = 0;
};

}  // namespace services
