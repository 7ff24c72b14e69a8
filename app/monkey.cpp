/*
 * Turns a seed and a run length into a random play-through: fault flags for the simulated services
 * and a timed input script. One Dice supplies the random draws, first for the flags and then for a
 * chain of player actions, so adding, removing or reordering a draw changes what comes after it
 * for the same seed. An action writes its events to a Writer and returns the delay before the next
 * one, which may be shorter than the action itself, so presses overlap. The Writer cuts events at
 * the run's end and sorts the rest into the finished script. Nothing here sees the game's state:
 * taps are aimed blind.
 */
#include "app/monkey.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <sstream>
#include <stdexcept>

namespace app {
namespace {

using engine::AppEvent;
using engine::Control;
using Event = engine::InputScriptEvent;
using Kind = engine::InputScriptEvent::Kind;

// Where the level HUD, the pause screen, the revive offer, the ad cover and the hub put their
// buttons on the 1920x1080 view (y down).
constexpr std::array<Monkey::Target, 21> kTargets = {{
    {"pause button", {1810, 90}},   {"pause close", {1480, 220}},
    {"pause dim", {200, 540}},      {"home", {1240, 380}},
    {"restart", {1240, 510}},       {"skip", {1240, 640}},
    {"skip 2", {960, 840}},         {"sound switch", {810, 370}},
    {"music switch", {810, 460}},   {"vibration switch", {810, 550}},
    {"top bar switch", {810, 640}}, {"controls switch", {810, 730}},
    {"revive", {960, 630}},         {"revive restart", {960, 775}},
    {"revive close", {1340, 290}},  {"ad close", {1830, 90}},
    {"hub play", {960, 910}},       {"left arrow", {138, 942}},
    {"right arrow", {366, 942}},    {"jump button", {1782, 942}},
    {"camera button", {1782, 741}},
}};

// Linear search by exact name. A misspelt name in the tables below throws here at generation time
// instead of giving a script that taps nothing.
const Monkey::Target& target(std::string_view name) {
    for (const Monkey::Target& t : kTargets) {
        if (name == t.name)
            return t;
    }
    throw std::logic_error("the monkey has no target named " + std::string(name));
}

// mt19937_64's output is fixed by the standard; the distributions are not, so they are ours.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : rng_(seed) {}
    // Uniform in [lo, hi).
    double real(double lo, double hi) {
        // Dropping 11 of the 64 bits leaves 53, as many as a double holds exactly, and 2^-53
        // scales them to a fraction below 1: the largest draw gives 1 - 2^-53.
        return lo + (hi - lo) * static_cast<double>(rng_() >> 11) * 0x1.0p-53;
    }
    // Uniform in [0, n).
    std::size_t index(std::size_t n) { return static_cast<std::size_t>(real(0.0, 1.0) * n); }
    // With p = 0 this is false for every draw, and with p = 1 true, because the draw is at least 0
    // and below 1. It uses up one draw either way.
    bool chance(double p) { return real(0.0, 1.0) < p; }
    // An index drawn by weight.
    template <std::size_t N>
    std::size_t weighted(const std::array<double, N>& weights) {
        double total = 0;
        for (double w : weights)
            total += w;
        // Walks the weights, taking off those already passed. With {50, 35, 15} and r = 60, 60 is
        // not below 50, so r becomes 10, which is below 35: index 1. The weights need not add up
        // to 1 or 100.
        double r = real(0.0, total);
        for (std::size_t i = 0; i < N; ++i) {
            if (r < weights[i])
                return i;
            r -= weights[i];
        }
        // Rounding in the subtractions can leave r a hair past the last weight; the last index
        // then stands in for it.
        return N - 1;
    }

private:
    std::mt19937_64 rng_;
};

// Centiseconds: the written script reads back to the same times.
double tick(double seconds) {
    // 1.237 s becomes 123.7, rounds to 124 and is stored as 1.24.
    return std::round(seconds * 100.0) / 100.0;
}

// Collects events in the order the actions draw them, which is not time order, because one action
// can start before another's later events. Times at or past the end are dropped silently, so
// actions need not check the run length themselves.
class Writer {
public:
    explicit Writer(double seconds) : end_(seconds) {}

    void control(double at, Kind kind, Control c) {
        // The cut looks at the unrounded time: in a 10 s run an event at 9.998 passes and is
        // stored as 10.0.
        if (at >= end_)
            return;
        Event e;
        e.seconds = tick(at);
        e.kind = kind;
        e.control = c;
        events_.push_back(e);
    }
    void hold(double at, Control c, double length) {
        control(at, Kind::Down, c);
        // The release is cut on its own. A hold that reaches past the end keeps its press and
        // loses its release, so the control is still down when the script ends.
        control(at + length, Kind::Up, c);
    }
    void tap(double at, engine::Vector2 point) {
        if (at >= end_)
            return;
        Event e;
        e.seconds = tick(at);
        e.kind = Kind::PointerTap;
        // Whole pixels, for the same reason as the rounded times: the point must survive being
        // written as text.
        e.point = {std::round(point.x), std::round(point.y)};
        events_.push_back(e);
    }
    void tap(double at, std::string_view name) { tap(at, target(name).point); }
    void app(double at, AppEvent a) {
        if (at >= end_)
            return;
        Event e;
        e.seconds = tick(at);
        e.kind = Kind::App;
        e.app = a;
        events_.push_back(e);
    }

    engine::InputScript finish() {
        // Stable, so events with the same rounded time keep the order they were drawn in. An
        // unstable sort could swap two presses of one frame and break the replay of a seed.
        std::stable_sort(events_.begin(), events_.end(),
                         [](const Event& a, const Event& b) { return a.seconds < b.seconds; });
        engine::InputScript script;
        for (const Event& e : events_)
            script.add(e);
        return script;
    }

private:
    double end_;
    std::vector<Event> events_;
};

// One thing a player does; returns how long it keeps the monkey busy before the next one.
double act(Dice& d, Writer& w, double t) {
    // The values index kWeights, so a new action needs its weight at the same position, and
    // kActions must stay last to give the count.
    enum Action {
        RunRight,
        RunLeft,
        TapJump,
        HoldJump,
        TwoAtOnce,
        HoldCamera,
        PauseScreen,
        ReviveOffer,
        AdClose,
        HubPlay,
        TouchControl,
        RandomPoint,
        LeaveFocus,
        LeaveToBackground,
        Idle,
        kActions
    };
    // The weights add up to 95, so running right comes up in 22 of 95 draws. A roll of 25 passes
    // RunRight (25 - 22 = 3) and lands in RunLeft, as 3 is below 6.
    constexpr std::array<double, kActions> kWeights = {22, 6, 14, 6, 6, 3, 8, 3,
                                                       4,  4, 5,  5, 2, 2, 5};
    // Pause is left out because it is tapped, not held; TwoAtOnce brings it in separately.
    static constexpr std::array<Control, 4> kHeld = {Control::Left, Control::Right, Control::Jump,
                                                     Control::Camera};
    static constexpr std::array<const char*, 12> kPauseChoices = {
        "pause close",      "pause dim",    "home",         "restart",        "skip",
        "skip 2",           "sound switch", "music switch", "top bar switch", "controls switch",
        "vibration switch", "pause button"};
    static constexpr std::array<const char*, 5> kTouch = {
        "left arrow", "right arrow", "jump button", "camera button", "pause button"};

    switch (static_cast<Action>(d.weighted(kWeights))) {
        case RunRight: {
            const double length = d.real(0.5, 4.0);
            w.hold(t, Control::Right, length);
            // Jumps while running clear steps, and sometimes land in the pits.
            for (double j = t + d.real(0.2, 1.0); j < t + length; j += d.real(0.3, 1.5))
                w.control(j, Kind::Tap, Control::Jump);
            // At most the length of the run, so the next action often begins with Right still
            // down: after a 2 s hold and a 0.8 s wait, the two overlap for 1.2 s.
            return d.real(0.3, length);
        }
        case RunLeft: {
            const double length = d.real(0.3, 1.5);
            w.hold(t, Control::Left, length);
            return d.real(0.2, length);
        }
        case TapJump:
            w.control(t, Kind::Tap, Control::Jump);
            return d.real(0.1, 0.6);
        case HoldJump:
            w.hold(t, Control::Jump, d.real(0.05, 0.6));
            return d.real(0.1, 0.6);
        case TwoAtOnce: {
            const Control a = kHeld[d.index(kHeld.size())];
            Control b = kHeld[d.index(kHeld.size())];
            // Drawing the same control twice would press a key that is already down, so that case,
            // one in four, becomes a pause in the middle of a hold.
            if (b == a)
                b = Control::Pause;
            w.hold(t, a, d.real(0.1, 2.0));
            // The same frame, or a moment later while the first is still held.
            const double later = d.chance(0.5) ? 0.0 : d.real(0.02, 0.3);
            if (b == Control::Pause)
                w.control(t + later, Kind::Tap, b);
            else
                w.hold(t + later, b, d.real(0.05, 1.5));
            return d.real(0.2, 1.0);
        }
        case HoldCamera:
            w.hold(t, Control::Camera, d.real(0.3, 3.0));
            return d.real(0.2, 1.0);
        case PauseScreen: {
            if (d.chance(0.7))
                w.control(t, Kind::Tap, Control::Pause);
            else
                w.tap(t, "pause button");
            double at = t + d.real(0.2, 2.0);
            // One to three taps, since index(3) gives 0, 1 or 2. The variable at moves on after
            // each, so the closing press below comes after the last of them.
            const int taps = 1 + static_cast<int>(d.index(3));
            for (int i = 0; i < taps; ++i) {
                if (d.chance(0.15))
                    w.tap(at, {static_cast<float>(d.real(400, 1520)),
                               static_cast<float>(d.real(160, 920))});
                else
                    w.tap(at, kPauseChoices[d.index(kPauseChoices.size())]);
                at += d.real(0.1, 1.5);
            }
            // Most pauses are left again, by the key or the close button.
            if (d.chance(0.6)) {
                if (d.chance(0.5))
                    w.control(at, Kind::Tap, Control::Pause);
                else
                    w.tap(at, "pause close");
            }
            // Covers the whole visit, so the next action starts after the last press here. Where
            // no closing press was drawn, later actions may meet the pause screen still open.
            return at - t + d.real(0.1, 0.5);
        }
        case ReviveOffer: {
            static constexpr std::array<const char*, 3> kOffer = {"revive", "revive restart",
                                                                  "revive close"};
            w.tap(t, kOffer[d.index(kOffer.size())]);
            return d.real(0.3, 1.5);
        }
        case AdClose:
            // Once maybe too early, then again once the countdown may be over.
            w.tap(t, "ad close");
            // The second tap comes 1 to 5 s on but the wait returned is 0.5 to 2 s, so other
            // actions can fall between the two.
            w.tap(t + d.real(1.0, 5.0), "ad close");
            return d.real(0.5, 2.0);
        case HubPlay:
            w.tap(t, "hub play");
            return d.real(0.3, 1.5);
        case TouchControl:
            w.tap(t, kTouch[d.index(kTouch.size())]);
            return d.real(0.1, 0.6);
        case RandomPoint:
            // A braced list is evaluated left to right, so x is drawn before y whatever the
            // compiler. As plain function arguments the order would be open and a seed could give
            // different points.
            w.tap(t, {static_cast<float>(d.real(0, 1920)), static_cast<float>(d.real(0, 1080))});
            return d.real(0.1, 0.8);
        case LeaveFocus: {
            const double away = d.real(0.1, 3.0);
            w.app(t, AppEvent::FocusLost);
            w.app(t + away, AppEvent::FocusGained);
            // Counting the time away keeps new actions from starting before focus is back; the
            // background case below does the same.
            return away + d.real(0.1, 0.5);
        }
        case LeaveToBackground: {
            const double away = d.real(0.1, 3.0);
            w.app(t, AppEvent::Background);
            w.app(t + away, AppEvent::Foreground);
            return away + d.real(0.1, 0.5);
        }
        // Idle writes no event and just waits. kActions cannot be drawn, as weighted() returns an
        // index below the count, and is listed to complete the switch.
        case Idle:
        case kActions:
            break;
    }
    return d.real(0.5, 3.0);
}

// The shortest text that reads back to the same double, so 0.35 is written as 0.35 without
// trailing digits.
std::string number(double v) {
    return fmt::format("{}", v);
}

// Which faults the services show this run. Ads are always deterministic: the network's own
// random source is not seeded, and a run must replay exactly.
std::vector<std::string> drawFlags(Dice& d) {
    std::vector<std::string> f = {"--ads-deterministic"};
    // Flag and value go in as two separate arguments, the way a shell would split them.
    const auto add = [&f](const char* flag, double value) {
        f.push_back(flag);
        f.push_back(number(value));
    };
    static constexpr std::array<double, 3> kFill = {1.0, 0.5, 0.0};
    add("--ads-fill", kFill[d.weighted(std::array<double, 3>{50, 35, 15})]);
    static constexpr std::array<double, 3> kShowFail = {0.0, 0.5, 1.0};
    add("--ads-show-fail", kShowFail[d.weighted(std::array<double, 3>{60, 25, 15})]);
    // Whole seconds from 1 to 5.
    add("--ads-seconds", static_cast<double>(1 + d.index(5)));
    // Mostly quick answers, sometimes slow ones.
    add("--ads-latency", d.chance(0.8) ? tick(d.real(0.05, 1.5)) : tick(d.real(4.0, 12.0)));
    if (d.chance(0.25))
        f.push_back("--ads-close-early");
    add("--remote-latency", d.chance(0.7) ? tick(d.real(0.0, 1.0)) : tick(d.real(5.0, 30.0)));
    static constexpr std::array<const char*, 6> kOutcomes = {"success", "throttled", "error",
                                                             "pending", "cancelled", "faulted"};
    f.push_back("--remote-outcome");
    // Success in 60 % of runs; the rest is shared evenly by the five others, 8 % each. The 1 +
    // skips success at index 0.
    f.push_back(d.chance(0.6) ? kOutcomes[0] : kOutcomes[1 + d.index(kOutcomes.size() - 1)]);
    return f;
}

}  // namespace

// The span views a constant with static storage, so it stays valid for the whole program.
std::span<const Monkey::Target> Monkey::targets() {
    return kTargets;
}

Monkey::Run Monkey::generate(std::uint64_t seed, double seconds) {
    Run run;
    run.seed = seed;
    run.seconds = seconds;
    Dice dice(seed);
    run.flagArgs = drawFlags(dice);
    std::vector<std::string> args = run.flagArgs;
    // Parses a copy, since flagArgs must stay whole for the replay header. An argument left over
    // counts as refused, which shows at once when the flags drawn here and those the game reads
    // drift apart.
    if (std::string error = game::ServiceFlags::take(args, run.flags);
        !error.empty() || !args.empty())
        throw std::logic_error("the monkey drew flags the game refuses: " + error);

    Writer writer(seconds);
    // The first scene fades in before anything can be pressed.
    double t = dice.real(0.3, 1.0);
    // act() returns at least 0.1 s, so the loop ends. The last action may reach past the end; the
    // writer cuts what does.
    while (t < seconds)
        t += act(dice, writer, t);
    run.script = writer.finish();
    return run;
}

// The flags and values drawn above contain no spaces, so joining them with single spaces keeps
// them apart.
std::string Monkey::Run::flagLine() const {
    std::string line;
    for (const std::string& a : flagArgs) {
        if (!line.empty())
            line += ' ';
        line += a;
    }
    return line;
}

std::string Monkey::Run::scriptText() const {
    std::ostringstream out;
    // THIS_FILE is written literally, as the run does not know where its text will be saved.
    out << "# monkey seed " << seed << ", " << number(seconds) << " s\n"
        << "# replay: --seed " << seed << " --seconds " << number(seconds) << " --input THIS_FILE "
        << flagLine() << "\n"
        << script.serialise();
    return out.str();
}

}  // namespace app
