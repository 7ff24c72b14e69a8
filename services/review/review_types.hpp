#pragma once

#include <string>
#include <string_view>

namespace services {

// The ticket a review request yields; it opens one review flow.
struct ReviewInfo {
    int id = 0;
};

// How the simulated store answers: the flow goes through, or fails at its request or its
// launch (no connection, a store that is not installed, a quota reached).
enum class ReviewOutcome { Success, RequestError, LaunchError };

const char* reviewOutcomeName(ReviewOutcome outcome);
// "success", "request-error" or "launch-error".
bool parseReviewOutcome(std::string_view text, ReviewOutcome& out);

struct ReviewSimulation {
    double requestLatency = 0.3;
    // How long the store's review sheet stays up before the player is done with it.
    double flowSeconds = 1.0;
    ReviewOutcome outcome = ReviewOutcome::Success;
};

}  // namespace services
