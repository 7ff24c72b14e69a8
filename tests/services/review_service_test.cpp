/*
 * Drives a simulated review store through its two steps, requesting a ticket and then launching
 * the flow with it, moving time by hand so that each task can be checked both before and after it
 * settles.
 */
#include "services/review/review_service.hpp"

#include <gtest/gtest.h>

#include "engine/core/main_thread_queue.hpp"
#include "tests/engine/process_state_guard.hpp"

namespace services {
namespace {

TEST(ReviewServiceTest, EachOutcomeEndsTheFlowWhereTheStoreSaysSo) {
    engine::test::ProcessStateGuard guard;
    struct Case {
        ReviewOutcome outcome;
        // Expected result of the request step; LaunchError has true here and false in flowOk,
        // because it fails only after a ticket was issued.
        bool ticket;
        bool flowOk;
    };
    for (const Case c :
         {Case{ReviewOutcome::Success, true, true}, Case{ReviewOutcome::RequestError, false, false},
          Case{ReviewOutcome::LaunchError, true, false}}) {
        SCOPED_TRACE(reviewOutcomeName(c.outcome));
        engine::MainThreadQueue queue;
        ReviewSimulation sim;
        sim.outcome = c.outcome;
        ReviewService store(sim, queue);
        Task<ReviewInfo> request = store.requestReviewFlow();
        EXPECT_TRUE(request.isPending()) << "answers come later";
        store.advance(sim.requestLatency);
        // Fatal on mismatch, since the code below reads error() or result() according to c.ticket.
        ASSERT_EQ(request.isCompleted(), c.ticket);
        if (!c.ticket) {
            EXPECT_FALSE(request.error().empty());
            continue;
        }
        Task<> flow = store.launchReviewFlow(request.result());
        EXPECT_TRUE(flow.isPending());
        store.advance(sim.flowSeconds + sim.requestLatency);
        EXPECT_EQ(flow.isCompleted(), c.flowOk);
        // A failed launch must leave the count at 0, yet its ticket is still spent, as the
        // relaunch below expects.
        EXPECT_EQ(store.flowsShown(), c.flowOk ? 1 : 0);

        // A ticket opens one flow only.
        EXPECT_TRUE(store.launchReviewFlow(request.result()).isFaulted());
    }
}

}  // namespace
}  // namespace services
