/*
 * Checks the command-line parsing of the service flags. ServiceFlags::take works on the argument
 * list in place: it removes the flags it knows together with their values, stores them in the
 * struct and leaves the other arguments in order. It returns an empty string on success and
 * otherwise a message that starts with the offending flag.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/services/service_flags.hpp"

namespace game {
namespace {

TEST(ServiceFlagsTest, TakesItsOwnFlagsAndLeavesTheRest) {
    // Mixes flags that take a value with bare switches. --ads-close-early is followed directly by
    // --ads-latency, so a switch that swallowed the next argument would lose the latency.
    // --seconds belongs to someone else, and its 5 must stay with it.
    std::vector<std::string> args = {"--headless",
                                     "--ads-fill",
                                     "0.5",
                                     "--seconds",
                                     "5",
                                     "--ads-deterministic",
                                     "--analytics-deps",
                                     "missing",
                                     "--remote-outcome",
                                     "throttled",
                                     "--ads-close-early",
                                     "--ads-latency",
                                     "2",
                                     "--ads-inline-events",
                                     "--notifications-permission",
                                     "denied",
                                     "--notifications-fail",
                                     "0.25",
                                     "--review-outcome",
                                     "launch-error",
                                     "--review-latency",
                                     "1.5"};
    ServiceFlags f;
    EXPECT_EQ(ServiceFlags::take(args, f), "");
    EXPECT_EQ(args, (std::vector<std::string>{"--headless", "--seconds", "5"}));
    // 0.5, like 0.25 and 1.5 below, is exact in binary, so plain equality is enough.
    EXPECT_EQ(f.adsFill, 0.5);
    EXPECT_EQ(f.adsLatency, 2.0);
    EXPECT_TRUE(f.adsDeterministic);
    EXPECT_TRUE(f.adsCloseEarly);
    EXPECT_TRUE(f.adsInlineEvents);
    EXPECT_EQ(f.analyticsDeps, services::DependencyStatus::UnavailableMissing);
    EXPECT_EQ(f.remoteOutcome, services::FetchOutcome::Throttled);
    // Not on the command line, so the optional stays empty, which differs from a given rate of 0.
    EXPECT_FALSE(f.adsShowFail.has_value());
    EXPECT_EQ(f.notificationsPermission, services::NotificationPermission::Denied);
    EXPECT_EQ(f.notificationsFail, 0.25);
    EXPECT_EQ(f.reviewOutcome, services::ReviewOutcome::LaunchError);
    EXPECT_EQ(f.reviewLatency, 1.5);
}

TEST(ServiceFlagsTest, BadValuesNameTheFlag) {
    struct Case {
        std::vector<std::string> args;
        const char* flag;
    };
    // Rates must lie between 0 and 1, so 1.5, 2 and -0.1 are refused; latencies must be real
    // numbers that are not negative, which rules out nan and -1. --ads-seconds stands last with
    // nothing after it and gets its own message.
    const Case cases[] = {
        {{"--ads-fill", "1.5"}, "--ads-fill: '1.5'"},
        {{"--ads-fill", "half"}, "--ads-fill: 'half'"},
        {{"--ads-show-fail", "-0.1"}, "--ads-show-fail"},
        {{"--ads-latency", "nan"}, "--ads-latency"},
        {{"--ads-seconds"}, "--ads-seconds: needs a value"},
        {{"--analytics-deps", "gone"}, "--analytics-deps: 'gone'"},
        {{"--remote-outcome", "maybe"}, "--remote-outcome: 'maybe'"},
        {{"--remote-latency", ""}, "--remote-latency"},
        {{"--notifications-permission", "maybe"}, "--notifications-permission: 'maybe'"},
        {{"--notifications-fail", "2"}, "--notifications-fail: '2'"},
        {{"--review-outcome", "yes"}, "--review-outcome: 'yes'"},
        {{"--review-latency", "-1"}, "--review-latency"},
    };
    for (const Case& c : cases) {
        // A copy, because take edits the list and the table is const.
        std::vector<std::string> args = c.args;
        ServiceFlags f;
        const std::string error = ServiceFlags::take(args, f);
        // Position 0 means the message starts with the expected text. An empty result, meaning the
        // bad value was accepted, gives npos and fails as well.
        EXPECT_EQ(error.rfind(c.flag, 0), 0u) << error;
    }
}

}  // namespace
}  // namespace game
