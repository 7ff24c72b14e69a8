/*
 * Checks the monkey's generator on its own, without starting the game. Each test calls
 * Monkey::generate with a seed and a length in seconds, then looks at the script of timed input
 * events or at the service flags drawn with it. The small predicates at the top search a script
 * for one kind of behaviour, and the ten-minute test collects them in a named table. Seeds are
 * fixed or counted up from 0, so a failure comes back on the next run and the message names its
 * seed or the missing behaviour.
 */
#include "app/monkey.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace app {
namespace {

using engine::AppEvent;
using engine::Control;
using Event = engine::InputScriptEvent;
using Kind = engine::InputScriptEvent::Kind;

constexpr double kMinutes10 = 600.0;

// The point must match exactly: a tap beside a target doesn't count as a tap on it.
bool tappedAt(const engine::InputScript& s, engine::Vector2 p) {
    return std::any_of(s.events().begin(), s.events().end(),
                       [p](const Event& e) { return e.kind == Kind::PointerTap && e.point == p; });
}

bool has(const engine::InputScript& s, Kind kind, Control c) {
    return std::any_of(s.events().begin(), s.events().end(),
                       [&](const Event& e) { return e.kind == kind && e.control == c; });
}

bool hasApp(const engine::InputScript& s, AppEvent a) {
    return std::any_of(s.events().begin(), s.events().end(),
                       [&](const Event& e) { return e.kind == Kind::App && e.app == a; });
}

// Two controls held down together at some moment.
bool holdsTwoAtOnce(const engine::InputScript& s) {
    // A set, so pressing the same control twice counts once. Down right, Up right, Down jump never
    // holds more than one; Down right, Down jump reaches two. Taps are not counted as holds.
    std::set<Control> held;
    for (const Event& e : s.events()) {
        if (e.kind == Kind::Down) {
            held.insert(e.control);
            if (held.size() >= 2)
                return true;
        } else if (e.kind == Kind::Up) {
            held.erase(e.control);
        }
    }
    return false;
}

// A tap on none of the monkey's targets.
bool tapsElsewhere(const engine::InputScript& s) {
    return std::any_of(s.events().begin(), s.events().end(), [](const Event& e) {
        if (e.kind != Kind::PointerTap)
            return false;
        const auto t = Monkey::targets();
        // One tap that matches no target's exact point is enough for the whole script to pass.
        return std::none_of(t.begin(), t.end(),
                            [&](const Monkey::Target& x) { return x.point == e.point; });
    });
}

TEST(MonkeyTest, TheSameSeedPlaysTheSameRunAndAnotherSeedAnother) {
    const Monkey::Run a = Monkey::generate(42, 300);
    const Monkey::Run b = Monkey::generate(42, 300);
    EXPECT_EQ(a.script.events(), b.script.events());
    EXPECT_EQ(a.flagArgs, b.flagArgs);
    EXPECT_EQ(a.flags, b.flags);
    EXPECT_NE(a.script.events(), Monkey::generate(43, 300).script.events());
    // A longer run of the same seed is the same run, played on.
    std::vector<Event> begun;
    // The length may only cut the run off, not steer what is drawn: the events before 300 s of a
    // 600 s run must equal the whole 300 s run. Releasing held controls just before the end of a
    // run, for example, would break this.
    const Monkey::Run longer = Monkey::generate(42, 600);
    for (const Event& e : longer.script.events()) {
        if (e.seconds < 300)
            begun.push_back(e);
    }
    EXPECT_EQ(begun, a.script.events());
}

TEST(MonkeyTest, ItsWrittenScriptReadsBackAsTheSameEvents) {
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        const Monkey::Run run = Monkey::generate(seed, 120);
        const engine::InputScript back = engine::InputScript::parse(run.scriptText(), "monkey");
        // The text must carry times and points precisely enough to compare equal after parsing;
        // rounding them on writing would show up here.
        EXPECT_EQ(back.events(), run.script.events()) << "seed " << seed;
        EXPECT_NE(run.scriptText().find("--seed " + std::to_string(seed)), std::string::npos);
        // The flags are not events, so the script text has to state them as well for a replay to
        // run under the same conditions.
        EXPECT_NE(run.scriptText().find(run.flagLine()), std::string::npos);
    }
}

TEST(MonkeyTest, EventsLieInsideTheRunInTimeOrder) {
    for (std::uint64_t seed = 0; seed < 20; ++seed) {
        const Monkey::Run run = Monkey::generate(seed, 90);
        const auto& ev = run.script.events();
        // ASSERT, because front() and back() below are undefined on an empty list.
        ASSERT_FALSE(ev.empty());
        // The comparison is strict, so two events at the same second still count as sorted.
        EXPECT_TRUE(
            std::is_sorted(ev.begin(), ev.end(),
                           [](const Event& x, const Event& y) { return x.seconds < y.seconds; }))
            << "seed " << seed;
        EXPECT_GT(ev.front().seconds, 0.0);
        EXPECT_LT(ev.back().seconds, 90.0);
    }
}

// What ten minutes of the monkey must contain, whatever the seed.
TEST(MonkeyTest, TenMinutesCoverWhatAPlayerDoes) {
    using Check = std::function<bool(const engine::InputScript&)>;
    std::map<std::string, Check> checks = {
        {"holds right", [](auto& s) { return has(s, Kind::Down, Control::Right); }},
        {"lets go of right", [](auto& s) { return has(s, Kind::Up, Control::Right); }},
        {"holds left", [](auto& s) { return has(s, Kind::Down, Control::Left); }},
        {"taps jump", [](auto& s) { return has(s, Kind::Tap, Control::Jump); }},
        {"holds jump", [](auto& s) { return has(s, Kind::Down, Control::Jump); }},
        {"holds the camera", [](auto& s) { return has(s, Kind::Down, Control::Camera); }},
        {"presses pause", [](auto& s) { return has(s, Kind::Tap, Control::Pause); }},
        {"holds two at once", holdsTwoAtOnce},
        {"loses the focus", [](auto& s) { return hasApp(s, AppEvent::FocusLost); }},
        {"gets the focus back", [](auto& s) { return hasApp(s, AppEvent::FocusGained); }},
        {"goes to the background", [](auto& s) { return hasApp(s, AppEvent::Background); }},
        {"comes back", [](auto& s) { return hasApp(s, AppEvent::Foreground); }},
        {"taps random points", tapsElsewhere},
    };
    // Adds one check per target, so a new target is covered without touching the table. The point
    // is copied into the lambda because the checks run after this loop, when t is gone.
    for (const Monkey::Target& t : Monkey::targets())
        checks[std::string("taps ") + t.name] = [p = t.point](auto& s) { return tappedAt(s, p); };

    // Every check must hold for each seed by itself; what one seed lacks is not made up by
    // another.
    for (std::uint64_t seed : {1u, 17u, 123456789u}) {
        const Monkey::Run run = Monkey::generate(seed, kMinutes10);
        for (const auto& [what, check] : checks)
            EXPECT_TRUE(check(run.script)) << "seed " << seed << " never " << what;
    }
}

TEST(MonkeyTest, SeedsDrawEveryFaultOfTheServicesAndSomeRunsWithout) {
    std::map<std::string, int> seen;
    // Only the flags matter here, so a run of one second is enough.
    for (std::uint64_t seed = 0; seed < 200; ++seed) {
        const game::ServiceFlags f = Monkey::generate(seed, 1).flags;
        // Without it the ad network rolls its own unseeded dice.
        ASSERT_TRUE(f.adsDeterministic) << "seed " << seed;
        // Each condition adds 0 or 1. The += also creates the entry when the condition is false,
        // so a fault that no seed draws stays in the map with 0 and fails the count below instead
        // of going unnoticed.
        seen["no fill"] += f.adsFill == 0.0;
        seen["some fill"] += f.adsFill > 0.0 && f.adsFill < 1.0;
        seen["shows failing"] += f.adsShowFail > 0.0;
        seen["closed early"] += f.adsCloseEarly;
        seen["slow ad answers"] += f.adsLatency > 3.0;
        seen["slow remote answers"] += f.remoteLatency > 3.0;
        seen["remote fetch failing"] += f.remoteOutcome != services::FetchOutcome::Success;
        // Latency is not part of this condition, so a run with slow answers and nothing else wrong
        // counts as one without fault.
        seen["no fault"] += f.adsFill == 1.0 && f.adsShowFail == 0.0 && !f.adsCloseEarly &&
                            f.remoteOutcome == services::FetchOutcome::Success;
    }
    for (const auto& [what, count] : seen)
        EXPECT_GE(count, 5) << what;
    // The count above lumps all failed fetches together and could be met by a single outcome, so
    // each one is looked for by name. The search stops at the first seed that draws it.
    for (services::FetchOutcome o :
         {services::FetchOutcome::Throttled, services::FetchOutcome::Error,
          services::FetchOutcome::Pending, services::FetchOutcome::Cancelled,
          services::FetchOutcome::Faulted}) {
        bool drawn = false;
        for (std::uint64_t seed = 0; seed < 200 && !drawn; ++seed)
            drawn = Monkey::generate(seed, 1).flags.remoteOutcome == o;
        EXPECT_TRUE(drawn) << services::fetchOutcomeName(o);
    }
}

}  // namespace
}  // namespace app
