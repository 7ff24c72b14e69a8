/*
 * Feeds a StuckWatchdog made-up frames and checks which findings it reports. Two tables of cases
 * go through play(), which runs a new watchdog over a simulated stretch while a shape function
 * bends each otherwise healthy frame: the first table expects no findings, the second exactly one
 * with a given text. The last test calls observe() directly, so that it can set its own limit and
 * hold the timer still.
 */
#include "app/stuck_watchdog.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace app {
namespace {

using Frame = StuckWatchdog::Frame;
constexpr double kStep = 1.0 / 60.0;

// A level in play: the figure has moved, the timer runs.
Frame inPlay() {
    Frame f;
    f.session = true;
    f.levelStarted = true;
    return f;
}

// Plays `seconds` of frames from `start`; `shape` sets each frame from its time, and the timer
// runs as the game runs it (only in play) unless `frozen`.
struct Played {
    std::vector<std::string> findings;
    int count = 0;
};
// The order inside a frame matters: the time is set before `shape` reads it, and the timer after,
// because the flags `shape` sets decide whether the timer advances. A shape therefore can't set
// the timer itself; `frozen` is the way to stop it, and keeps it at 0 throughout.
Played play(double seconds, const std::function<void(Frame&)>& shape, bool frozen = false) {
    StuckWatchdog w;
    Played p;
    double timer = 0;
    for (double t = 0; t < seconds; t += kStep) {
        Frame f = inPlay();
        f.time = t;
        shape(f);
        const bool counts = f.session && f.levelStarted && !f.finished && !f.paused && !f.held;
        if (counts && !frozen)
            timer += kStep;
        f.timer = timer;
        for (std::string& line : w.observe(f))
            p.findings.push_back(std::move(line));
    }
    // The watchdog's own count, kept apart from the collected lines so that a test can check both.
    p.count = w.findingCount();
    return p;
}

bool mentions(const Played& p, const std::string& text) {
    for (const std::string& line : p.findings) {
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test.
        if (line.rfind("stuck: ", 0) == 0 && line.find(text) != std::string::npos)
            return true;
    }
    return false;
}

// Healthy stretches of a level: none of them is stuck.
TEST(StuckWatchdogTest, AHealthyLevelIsNeverStuck) {
    struct Case {
        const char* name;
        std::function<void(Frame&)> shape;
    };
    const Case cases[] = {
        {"running", [](Frame&) {}},
        {"before the first move", [](Frame& f) { f.levelStarted = false; }},
        {"paused for long", [](Frame& f) { f.paused = f.time > 1.0; }},
        {"an ad holding game time", [](Frame& f) { f.held = f.time > 1.0 && f.time < 20.0; }},
        {"won and waiting", [](Frame& f) { f.finished = f.time > 1.0; }},
        {"dead, respawned after 2 s",
         [](Frame& f) { f.figureDead = f.time > 1.0 && f.time < 3.0; }},
        // The respawn's wait runs on game time: a pause in the middle stretches it.
        {"dead, paused during the wait",
         [](Frame& f) {
             // Dead for 29 s, but paused for 27 of them: only about 2 s of the wait are unpaused,
             // as in the case above.
             f.figureDead = f.time > 1.0 && f.time < 30.0;
             f.paused = f.time > 2.0 && f.time < 29.0;
         }},
        {"dead, then the revive offer for long",
         [](Frame& f) {
             f.figureDead = f.time > 1.0;
             f.waitToRevive = f.paused = f.time > 3.0;
         }},
        {"a fade into a scene load",
         [](Frame& f) {
             // Half a step either side of 2.0 picks out a single frame, so the fade is announced
             // once and not on every frame.
             f.fadeToScene = std::abs(f.time - 2.0) < kStep / 2;
             f.fadeSeconds = 1.0;
             // The fade runs from 2.0 to 3.0, so the load arrives 0.1 s after its end.
             f.sceneLoaded = std::abs(f.time - 3.1) < kStep / 2;
         }},
        {"a fade held by an interstitial",
         [](Frame& f) {
             f.fadeToScene = std::abs(f.time - 2.0) < kStep / 2;
             f.fadeSeconds = 1.0;
             // About 0.1 s of the fade passes before the hold; the other 0.9 s would end near
             // 12.9, just before the load at 13.0.
             f.held = f.time > 2.1 && f.time < 12.0;
             f.sceneLoaded = std::abs(f.time - 13.0) < kStep / 2;
         }},
        {"the hub, no session", [](Frame& f) { f.session = false; }},
        {"paused, resumed by the key",
         [](Frame& f) {
             f.paused = f.time > 1.0 && f.time < 5.0;
             f.resumeRequests = std::abs(f.time - 5.0) < kStep / 2 ? 1 : 0;
         }},
        // The key and the close button in one frame: two toggles, still paused.
        {"two resumes in one frame",
         [](Frame& f) {
             f.paused = f.time > 1.0;
             f.resumeRequests = std::abs(f.time - 5.0) < kStep / 2 ? 2 : 0;
         }},
        {"a resume under the revive offer",
         [](Frame& f) {
             f.paused = f.waitToRevive = f.time > 1.0;
             // The same pause and request as the stuck resume in the next test; only
             // `waitToRevive` makes it healthy.
             f.resumeRequests = std::abs(f.time - 5.0) < kStep / 2 ? 1 : 0;
         }},
        {"frames not timed", [](Frame& f) { f.wallSeconds = -1; }},
    };
    for (const Case& c : cases) {
        const Played p = play(40, c.shape);
        EXPECT_EQ(p.count, 0) << c.name << ": " << (p.findings.empty() ? "" : p.findings[0]);
    }
}

TEST(StuckWatchdogTest, EachStuckStateIsReportedOnceWithItsTime) {
    struct Case {
        const char* name;
        std::function<void(Frame&)> shape;
        bool frozenTimer;
        const char* finding;
    };
    const Case cases[] = {
        // Time scale 0 without the pause: the ad freeze.
        {"timer frozen, not paused", [](Frame&) {}, true, "the level timer stood at"},
        {"dead for good", [](Frame& f) { f.figureDead = f.time > 1.0; }, false,
         "the figure died at 1.0"},
        {"a revive that never brings the figure back",
         [](Frame& f) {
             // The offer closes at 6 s with the figure still dead, and the rest of the run is
             // unpaused.
             f.figureDead = f.time > 1.0;
             f.waitToRevive = f.paused = f.time > 3.0 && f.time < 6.0;
         },
         false, "has neither respawned"},
        {"a fade that never loads",
         [](Frame& f) {
             // The healthy fade again, but no scene load ever follows.
             f.fadeToScene = std::abs(f.time - 2.0) < kStep / 2;
             f.fadeSeconds = 1.0;
         },
         false, "a screen fade began at 2.00 s"},
        {"a resume that stays paused",
         [](Frame& f) {
             f.paused = f.time > 1.0;
             f.resumeRequests = std::abs(f.time - 5.0) < kStep / 2 ? 1 : 0;
         },
         false, "a resume asked for at 5.00 s left the game paused"},
        {"a long frame",
         [](Frame& f) { f.wallSeconds = f.time > 5.0 && f.time < 5.0 + kStep ? 1.5 : 0; }, false,
         "a frame took 1.50 s of wall time"},
    };
    for (const Case& c : cases) {
        const Played p = play(40, c.shape, c.frozenTimer);
        // Most of these states last to the end of the 40 s, so a count of one also shows that the
        // finding isn't repeated.
        EXPECT_EQ(p.count, 1) << c.name;
        EXPECT_TRUE(mentions(p, c.finding))
            << c.name << ": " << (p.findings.empty() ? "none" : p.findings[0]);
    }
}

TEST(StuckWatchdogTest, TheFrozenTimerIsJudgedOnlyAfterItsLimit) {
    StuckWatchdog w({.frozenTimer = 1.0});
    Frame f = inPlay();
    f.timer = 3.0;
    // The last frame observed is at about 0.983 s, still under the 1.0 s limit; the next call, at
    // 1.01, is the first beyond it.
    for (f.time = 0; f.time < 0.99; f.time += kStep)
        EXPECT_TRUE(w.observe(f).empty()) << f.time;
    f.time = 1.01;
    const std::vector<std::string> lines = w.observe(f);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("stuck: 1.01 s: ", 0), 0u) << lines[0];
    // A new scene starts afresh.
    f.sceneLoaded = true;
    f.time = 1.5;
    EXPECT_TRUE(w.observe(f).empty());
}

}  // namespace
}  // namespace app
