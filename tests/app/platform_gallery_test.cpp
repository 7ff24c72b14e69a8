// The "Platform Gallery" played the way the game starts a scene: one headless run walks it with
// an input script, stops on the breaking plank and falls with it, rides the one-trip platform to
// the gate it opens, passes the spinner, crosses the hung plank, tips the seesaw and rides the
// kit's path platform; then goes over the slingshot and the spring, pushes the crate across the
// floor buttons, tips both levers, hovers in the fan and walks back over the fan lever; and
// last dies aboard a platform that rides into spikes. Judged by the probed figure and props and
// by the log.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "tests/app/run_game.hpp"

namespace app {
namespace {

namespace fs = std::filesystem;

// Timed to tools/make_platform_gallery.py's places and the platforms' clocks (run speed 7
// units/s, the crate at half that). The props and switches are walked from 26 s on (kSwitches)
// from where the figure stands after the path platform, as from a start of their own.
constexpr const char* kWalk =
    R"(# broken plank: stop on it, fall with it, respawn at 6, cross it before it breaks
0.5 down right
1.55 up right
5.2 down right
# one trip: stop on the platform, ride to the gate, which opens
7.3 up right
# under the spinner, onto the hung plank and off it
10.0 down right
12.3 tap jump
13.02 tap jump
# seesaw: stand on its right end until it tips down, step off
15.25 up right
16.6 down right
# wait for the path platform, ride it across, walk on
17.55 up right
21.0 down right
21.2 up right
23.9 down right
25.2 up right
# run right: grass, fountain, the slingshot, the spring, the button, then push the crate over
# the floor buttons
26.5 down right
# hop over the crate once it is past both buttons; walk on over both levers to the fan
34.3 tap jump
# stop inside the fan's wind
37.68 up right
# walk back left across the fan lever, which must not stop the fan
40.0 down left
41.3 up left
# on through the wind to the last platform; wait for it at 165.36
42.6 down right
45.61 up right
# ride into the spikes, die aboard, come back at 162
51.2 down right
51.45 up right
)";

// When the walk over the props and switches starts, and how far right of a start at x = 3.
constexpr double kSwitches = 26.0;
constexpr double kSwitchX = 82.36;
// The spike ride's clock is 7.4 s around; the walk reaches it three rounds later than a walk
// straight from the path platform would.
constexpr double kSpikes = 22.2;

class PlatformGalleryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const fs::path data =
            fs::temp_directory_path() / ("inkstride-platform-gallery-" + std::to_string(getpid()));
        fs::remove_all(data);
        fs::create_directories(data);
        std::ofstream(data / "walk.input") << kWalk;
        std::string args = "--data-dir '" + data.string() +
                           "' --headless --seed 1 --scene 'Platform Gallery' --log-level debug "
                           "--seconds 58 --input '" +
                           (data / "walk.input").string() + "'";
        for (double t : kProbes)
            args += " --probe-at " + std::to_string(t);
        run_ = new test::RunResult(test::runGame(args));
        const std::regex probe(R"(probe at (\d+\.\d+) s: (\{.*\}))");
        probes_ = new std::map<double, nlohmann::json>();
        for (std::sregex_iterator it(run_->out.begin(), run_->out.end(), probe), end; it != end;
             ++it)
            (*probes_)[std::stod((*it)[1])] = nlohmann::json::parse((*it)[2].str());
        fs::remove_all(data);
    }
    static void TearDownTestSuite() {
        delete run_;
        delete probes_;
    }

    static const nlohmann::json& at(double t) {
        static const nlohmann::json none = nlohmann::json::object();
        // Times given as sums (kSwitches + 2.2) may miss the logged one in the last bit.
        const auto it = probes_->lower_bound(t - 1e-6);
        const bool found = it != probes_->end() && it->first < t + 1e-6;
        EXPECT_TRUE(found) << "no probe at " << t << "\n" << run_->out;
        return found ? it->second : none;
    }
    static nlohmann::json figure(double t) { return at(t).value("figure", nlohmann::json{}); }
    static std::string riding(double t) {
        const nlohmann::json& j = at(t);
        if (!j.contains("figures") || j["figures"].empty())
            return {};
        return j["figures"][0].value("riding", std::string());
    }
    static nlohmann::json prop(double t, const char* name) {
        const nlohmann::json& j = at(t);
        return j.contains("props") ? j["props"].value(name, nlohmann::json{}) : nlohmann::json{};
    }
    // A prop that must be there, at a time of the walk over the props and switches.
    static nlohmann::json switchProp(double t, const std::string& name) {
        const nlohmann::json& j = at(kSwitches + t);
        if (!j.contains("props") || !j["props"].contains(name)) {
            ADD_FAILURE() << "no " << name << " at " << kSwitches + t;
            return nlohmann::json::object();
        }
        return j["props"][name];
    }
    static double figureY(double t) {
        return at(kSwitches + t).value("/figure/y"_json_pointer, 0.0);
    }
    static int logged(const std::string& text) {
        int n = 0;
        for (std::size_t at = run_->out.find(text); at != std::string::npos;
             at = run_->out.find(text, at + 1))
            ++n;
        return n;
    }

    // The figure stands at y 4.8 on the walk.
    static constexpr double kStanding = 4.8;

    static constexpr double kProbes[] = {
        1.9, 2.0, 2.3, 2.6, 4.0, 4.1, 4.25, 4.5, 5.3, 6.0, 7.2, 8.0, 9.3, 10.0, 12.0, 12.9, 14.0,
        15.3, 16.3, 17.6, 22.0, 24.5, 25.5,
        // the props and switches, at kSwitches + 1.5 ... 16.5
        27.5, 28.2, 30.0, 30.3, 31.0, 31.5, 33.5, 35.5, 37.0, 37.5, 38.5, 40.0, 41.0, 42.0, 42.5,
        // the spike ride, at kSpikes + 29.5 ... 35.0
        51.7, 53.7, 55.7, 57.2};
    static inline test::RunResult* run_ = nullptr;
    static inline std::map<double, nlohmann::json>* probes_ = nullptr;
};

TEST_F(PlatformGalleryTest, TheRunEndsCleanlyPastEveryPlatform) {
    EXPECT_EQ(run_->exitCode, 0) << run_->out;
    EXPECT_NE(run_->out.find("scene loaded: Platform Gallery"), std::string::npos) << run_->out;
    EXPECT_FALSE(figure(25.5).value("dead", true));
    EXPECT_GT(figure(25.5).value("x", 0.0), 84.0) << "past the path platform";
    EXPECT_FALSE(at(kSwitches + 16.5).value("/figure/dead"_json_pointer, true))
        << "past the props and switches";
}

// Stopped on it at 1.55 s: it trembles for 0.6 s, is gone for 2 s and grows back over 1 s.
TEST_F(PlatformGalleryTest, TheBrokenPlankBreaksUnderTheFigureAndComesBack) {
    struct Row {
        double t;
        bool solid, shaking;
    };
    const Row rows[] = {{1.9, true, true},
                        {2.3, false, true},
                        {4.1, false, true},
                        {4.25, true, false},
                        {5.3, true, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.t);
        const nlohmann::json plank = prop(r.t, "Broken Plank");
        EXPECT_EQ(plank.value("solid", !r.solid), r.solid);
        EXPECT_EQ(plank.value("shaking", !r.shaking), r.shaking);
    }
    EXPECT_NEAR(figure(1.9).value("y", 0.0), 4.8, 0.05) << "standing on it while it trembles";
    EXPECT_LT(figure(2.3).value("y", 9.0), 4.7) << "falling with it";
    EXPECT_TRUE(figure(2.6).value("dead", false)) << "into the pit";
    EXPECT_LT(prop(4.25, "Broken Plank").value("scale", 1.0), 0.4) << "growing from nothing";
    EXPECT_FLOAT_EQ(prop(5.3, "Broken Plank").value("scale", 0.0), 1.0);
    EXPECT_NEAR(figure(4.5).value("x", 0.0), 6.0, 0.1) << "back at its checkpoint";
}

TEST_F(PlatformGalleryTest, TheOneTripPlatformCarriesTheFigureOnceAndOpensTheGate) {
    EXPECT_EQ(riding(7.2), "One Trip");
    EXPECT_TRUE(prop(7.2, "One Trip").value("moved", false));
    const nlohmann::json arrived = prop(9.3, "One Trip");
    EXPECT_TRUE(arrived.value("finished", false));
    EXPECT_NEAR(arrived.value("x", 0.0), 28.75, 1e-3);
    EXPECT_EQ(riding(9.3), "") << "let go at the end";
    EXPECT_NEAR(figure(9.3).value("x", 0.0), 28.2, 0.2) << "carried without walking";
    EXPECT_NEAR(prop(10.0, "One Trip").value("doorAngle", 0.0), 90.0, 2.0);
    EXPECT_NEAR(prop(12.0, "One Trip").value("x", 0.0), 28.75, 1e-3) << "it never goes back";
}

TEST_F(PlatformGalleryTest, TheSpinnerTurnsAQuarterEveryTwoSecondsAtSpeedHalf) {
    for (double t : {2.0, 4.0, 6.0, 8.0}) {
        SCOPED_TRACE(t);
        const double z = prop(t, "Spinner").value("z", -1000.0);
        const double expected = std::fmod(45.0 * t, 360.0);
        EXPECT_NEAR(std::cos((z - expected) / 57.29578), 1.0, 1e-3) << z;
    }
}

TEST_F(PlatformGalleryTest, TheHungPlankHoldsTheFigureAndKeepsLevel) {
    EXPECT_EQ(riding(12.9), "Hung Plank");
    const nlohmann::json start = prop(12.0, "Hung Plank");
    EXPECT_GT(start.value("x", 0.0), 48.6) << "swinging from its push";
    EXPECT_NEAR(prop(12.9, "Hung Plank").value("y", 0.0), 3.85, 0.35) << "held by its ropes";
    EXPECT_NEAR(prop(14.0, "Hung Plank").value("y", 0.0), 3.85, 0.1);
    for (double t : {12.9, 14.0})
        EXPECT_NEAR(prop(t, "Hung Plank").value("z", 90.0), 0.0, 0.5) << "level at " << t;
    EXPECT_FALSE(figure(14.0).value("dead", true)) << "across";
}

TEST_F(PlatformGalleryTest, TheSeesawTipsUnderTheFigureAndRestsPastItsLimit) {
    const double onLeft = prop(15.3, "Seesaw").value("z", -1.0);
    EXPECT_GT(onLeft, 0.0) << "counter-clockwise from its left half";
    EXPECT_LE(onLeft, 12.0);
    EXPECT_NEAR(prop(16.3, "Seesaw").value("z", 0.0), 348.0, 1e-3)
        << "held at 360 - angleLimit under the figure at its right end";
    const double resting = prop(17.6, "Seesaw").value("z", 0.0);
    EXPECT_LT(resting, 348.0) << "left alone, one step past its limit";
    EXPECT_GT(resting, 346.5);
}

TEST_F(PlatformGalleryTest, ThePathPlatformCarriesTheFigureAsItsChild) {
    EXPECT_EQ(riding(22.0), "Path Platform");
    EXPECT_GT(figure(22.0).value("x", 0.0), 71.0);
    EXPECT_EQ(riding(24.5), "");
    EXPECT_GT(figure(24.5).value("x", 0.0), 78.0) << "walked off onto the far side";
}

// Settled riding: a rider that dies is let go at once, and comes back at its checkpoint rather
// than under the platform that carried it.
TEST_F(PlatformGalleryTest, ARiderKilledAboardRespawnsAtItsCheckpointNotOnThePlatform) {
    EXPECT_EQ(riding(kSpikes + 29.5), "Spike Ride");
    EXPECT_TRUE(figure(kSpikes + 31.5).value("dead", false)) << "carried into the spikes";
    EXPECT_EQ(riding(kSpikes + 31.5), "");
    for (double t : {kSpikes + 33.5, kSpikes + 35.0}) {
        SCOPED_TRACE(t);
        EXPECT_FALSE(figure(t).value("dead", true));
        EXPECT_EQ(riding(t), "");
        EXPECT_NEAR(figure(t).value("x", 0.0), 162.0, 0.1) << "at the checkpoint, and it stays";
    }
}

// The slingshot throws the running figure about eight units up, the spring about five; the
// grass sways as the figure runs through it, the button sinks under it, the fountain runs.
TEST_F(PlatformGalleryTest, LaunchersThrowTheFigureAndThePropsAnswer) {
    EXPECT_NEAR(figureY(1.5), kStanding, 0.05) << "before the slingshot";
    EXPECT_GT(figureY(2.2), kStanding + 6.5) << "the slingshot's launch";
    EXPECT_GT(figureY(4.0), kStanding + 4.0) << "the spring's launch";
    EXPECT_LT(figureY(4.0), kStanding + 6.5) << "the spring throws lower than the slingshot";
    EXPECT_EQ(logged("LoXo 'Spring': launches 'Player'"), 1) << run_->out;
    EXPECT_EQ(logged("Grass 'Grass 1': sways"), 1);
    EXPECT_EQ(logged("Grass 'Grass 2': sways"), 1);
    EXPECT_NEAR(switchProp(4.3, "Button")["capY"].get<double>(), 0.12, 0.01) << "before the figure";
    EXPECT_NEAR(switchProp(5.0, "Button")["capY"].get<double>(), 0.03, 0.01) << "under the figure";
    EXPECT_NEAR(switchProp(5.5, "Button")["capY"].get<double>(), 0.12, 0.01)
        << "the figure past it";
    EXPECT_GT(switchProp(5.0, "Fountain")["offset"].get<double>(),
              switchProp(4.0, "Fountain")["offset"].get<double>());
}

// The crate pushed onto the first button holds the lift at its end while it rests on the
// buttons; pushed off the second, the lift comes back down: one press, one release.
TEST_F(PlatformGalleryTest, TheCrateHoldsTheFloorButtonsAndReleasesThem) {
    EXPECT_FALSE(switchProp(5.0, "Floor Buttons")["pressed"].get<bool>());
    EXPECT_TRUE(switchProp(7.5, "Floor Buttons")["pressed"].get<bool>());
    EXPECT_NEAR(switchProp(7.5, "Button Lift")["y"].get<double>(), 9.5, 0.05) << "held at its end";
    EXPECT_FALSE(switchProp(9.5, "Floor Buttons")["pressed"].get<bool>());
    EXPECT_NEAR(switchProp(9.5, "Button Lift")["y"].get<double>(), 7.5, 0.05)
        << "back at its start";
    EXPECT_GT(switchProp(9.5, "Crate")["x"].get<double>(), kSwitchX + 46.1) << "past both buttons";
    EXPECT_EQ(logged("DoubleButtonSwitch 'Floor Buttons': pressed"), 1) << run_->out;
    EXPECT_EQ(logged("DoubleButtonSwitch 'Floor Buttons': released"), 1) << run_->out;
}

// Walking right over the lever tips it to its limit and sends its lift to the end once; the
// switch starts the other lift, which then cycles on its own.
TEST_F(PlatformGalleryTest, TheLeverSendsItsLiftOnceAndTheSwitchStartsItsOwn) {
    EXPECT_NEAR(switchProp(11.0, "Lever")["angle"].get<double>(), -40.0, 0.01);
    EXPECT_NEAR(switchProp(11.0, "Lever Lift")["y"].get<double>(), 9.5, 0.05);
    EXPECT_EQ(logged("ToggleSwitch 'Lever': sends the platform to its end"), 1) << run_->out;
    EXPECT_EQ(logged("ToggleSwitch 'Lever': sends the platform to its start"), 0) << run_->out;
    EXPECT_NEAR(switchProp(4.0, "Switch Lift")["y"].get<double>(), 7.5, 0.01)
        << "waits for its switch";
    EXPECT_FALSE(switchProp(4.0, "Start Switch")["active"].get<bool>());
    EXPECT_TRUE(switchProp(11.0, "Start Switch")["active"].get<bool>());
    EXPECT_NE(switchProp(11.0, "Switch Lift")["y"].get<double>(),
              switchProp(11.5, "Switch Lift")["y"].get<double>())
        << "moving once started";
    EXPECT_EQ(logged("SwitchPlatform 'Start Switch': starts its platform"), 1) << run_->out;
}

// The fan lever turns the fan on and its wind lifts the figure standing in it; walked back
// over, the lever tips back but the fan, which may not be stopped, keeps blowing, unasked and
// without a sound of the lever's.
TEST_F(PlatformGalleryTest, TheFanLiftsAndCannotBeTurnedOff) {
    EXPECT_FALSE(switchProp(4.0, "Fan")["on"].get<bool>());
    EXPECT_TRUE(switchProp(12.5, "Fan")["on"].get<bool>());
    EXPECT_GT(figureY(12.5), kStanding + 4.0) << "lifted by the wind";
    EXPECT_NEAR(switchProp(14.0, "Fan Lever")["angle"].get<double>(), -40.0, 0.01);
    EXPECT_NEAR(switchProp(16.0, "Fan Lever")["angle"].get<double>(), 40.0, 0.01) << "tipped back";
    EXPECT_TRUE(switchProp(16.0, "Fan")["on"].get<bool>());
    EXPECT_TRUE(switchProp(16.0, "Fan Lever")["fanOn"].get<bool>());
    EXPECT_EQ(logged("ToggleFanSwitch 'Fan Lever': fan on"), 1) << run_->out;
    EXPECT_EQ(logged("ToggleFanSwitch 'Fan Lever': fan off"), 0) << run_->out;
    EXPECT_EQ(logged("ItemFan 'Fan': switch false"), 0) << run_->out;
}

}  // namespace
}  // namespace app
