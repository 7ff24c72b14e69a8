/*
 * Turns the command-line words for the simulated services into a ServiceFlags and removes them
 * from the argument list. Two lookup tables drive the parsing: one pairs a flag with a handler
 * that checks and stores its value, the other pairs a bare switch with the bool it sets. A single
 * left-to-right pass consults both and collects the words it doesn't know. Errors travel as
 * strings: a handler returns an empty one on success, and the first non-empty one ends the pass.
 */
#include "game/services/service_flags.hpp"

#include <functional>
#include <map>
#include <optional>

#include "engine/util/parse_number.hpp"

namespace game {

namespace {

// Both bounds are accepted, so 0 and 1 are valid rates. On failure out keeps its old value.
bool ParseNumber(const std::string& text, double lo, double hi, double& out) {
    const std::optional<double> d = engine::parseNumber<double>(text);
    if (!d || *d < lo || *d > hi)
        return false;
    out = *d;
    return true;
}

}  // namespace

// The argument list is replaced only after the whole pass succeeds. On an error args is unchanged,
// but out may already hold the flags that came before the bad one. A flag given twice keeps the
// later value.
std::string ServiceFlags::take(std::vector<std::string>& args, ServiceFlags& out) {
    using Valued = std::function<std::string(const std::string& flag, const std::string& v)>;
    // Builds a handler for one numeric field. The handler refers to the field inside out, so the
    // tables must not outlive this call.
    auto number = [](std::optional<double>& target, double lo, double hi, const char* what) {
        return [&target, lo, hi, what](const std::string& f, const std::string& v) {
            double d = 0;
            if (!ParseNumber(v, lo, hi, d))
                return f + ": '" + v + "' is not " + what;
            // Storing fills the optional, which keeps an explicit 0 distinct from a flag that was
            // not given: "--ads-fill 0" overrides the configured rate.
            target = d;
            return std::string();
        };
    };
    const std::map<std::string, Valued> valued = {
        {"--ads-fill", number(out.adsFill, 0.0, 1.0, "a rate from 0 to 1")},
        {"--ads-latency", number(out.adsLatency, 0.0, 3600.0, "seconds from 0 to 3600")},
        {"--ads-show-fail", number(out.adsShowFail, 0.0, 1.0, "a rate from 0 to 1")},
        {"--ads-seconds", number(out.adsSeconds, 0.0, 3600.0, "seconds from 0 to 3600")},
        {"--remote-latency", number(out.remoteLatency, 0.0, 3600.0, "seconds from 0 to 3600")},
        {"--analytics-deps",
         [&out](const std::string& f, const std::string& v) {
             services::DependencyStatus s{};
             if (!services::parseDependencyStatus(v, s))
                 return f + ": '" + v +
                        "' is not a dependency status (available, missing, disabled, invalid, "
                        "permission, updating, updaterequired, other)";
             // Reached only after a successful parse, so a bad word leaves the optional as it was.
             out.analyticsDeps = s;
             return std::string();
         }},
        {"--remote-outcome",
         [&out](const std::string& f, const std::string& v) {
             services::FetchOutcome o{};
             if (!services::parseFetchOutcome(v, o))
                 return f + ": '" + v +
                        "' is not a fetch outcome (success, throttled, error, pending, "
                        "cancelled, faulted)";
             out.remoteOutcome = o;
             return std::string();
         }},
        {"--notifications-permission",
         [&out](const std::string& f, const std::string& v) {
             services::NotificationPermission p{};
             if (!services::parseNotificationPermission(v, p))
                 return f + ": '" + v + "' is not a permission answer (granted, denied)";
             out.notificationsPermission = p;
             return std::string();
         }},
        {"--notifications-fail", number(out.notificationsFail, 0.0, 1.0, "a rate from 0 to 1")},
        {"--review-outcome",
         [&out](const std::string& f, const std::string& v) {
             services::ReviewOutcome o{};
             if (!services::parseReviewOutcome(v, o))
                 return f + ": '" + v +
                        "' is not a review outcome (success, request-error, launch-error)";
             out.reviewOutcome = o;
             return std::string();
         }},
        {"--review-latency", number(out.reviewLatency, 0.0, 3600.0, "seconds from 0 to 3600")},
    };
    // Switches take no value and can only turn a setting on; a word after one is handled as an
    // argument in its own right.
    const std::map<std::string, bool*> switches = {
        {"--ads-close-early", &out.adsCloseEarly},
        {"--ads-deterministic", &out.adsDeterministic},
        {"--ads-inline-events", &out.adsInlineEvents},
    };

    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (auto s = switches.find(a); s != switches.end()) {
            *s->second = true;
            continue;
        }
        auto v = valued.find(a);
        if (v == valued.end()) {
            // Copied rather than moved, because args must stay whole in case a later flag fails.
            rest.push_back(a);
            continue;
        }
        // With "--ads-fill" as the last of three arguments, i is 2 and i + 1 reaches the size, so
        // the missing value is reported instead of read past the end.
        if (i + 1 >= args.size())
            return a + ": needs a value";
        // The increment consumes the value, so the loop goes on after it. The next word is taken
        // as the value whatever it looks like, even when it is itself a flag.
        if (std::string error = v->second(a, args[++i]); !error.empty())
            return error;
    }
    args = std::move(rest);
    return {};
}

// The text is separate from the tables in take, so a new flag has to be added in both places.
// Every line ends in a newline, ready to be joined to other help text.
std::string ServiceFlags::usage() {
    return "  --ads-fill RATE          chance (0-1) that an ad load fills\n"
           "  --ads-latency S          seconds for an ad load to answer\n"
           "  --ads-show-fail RATE     chance (0-1) that a rewarded ad fails to show\n"
           "  --ads-seconds S          countdown of a full-screen ad\n"
           "  --ads-close-early        the viewer closes full-screen ads early (no reward)\n"
           "  --ads-deterministic      ad outcomes follow the rates in a fixed pattern\n"
           "  --ads-inline-events      raise ad events on the game's thread\n"
           "  --analytics-deps STATUS  dependency check answer (available, missing, ...)\n"
           "  --remote-latency S       seconds for remote configuration to answer\n"
           "  --remote-outcome NAME    success, throttled, error, pending, cancelled, faulted\n"
           "  --notifications-permission granted|denied  the answer to the permission request\n"
           "  --notifications-fail RATE  share (0-1) of notifications the phone refuses\n"
           "  --review-outcome NAME    success, request-error, launch-error (store review)\n"
           "  --review-latency S       seconds for a store review request to answer\n";
}

}  // namespace game
