// The "Platform Gallery" played the way the game starts a scene: one headless run walks it with
// an input script, stops on the breaking plank and falls with it, rides the one-trip platform to
// the gate it opens, passes the spinner, crosses the hung plank, tips the seesaw, rides the
// kit's path platform and dies aboard another, judged by the probed figure and platforms.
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

// Timed to tools/make_platform_gallery.py's places and the platforms' clocks (run speed 7 units/s).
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
# ride into the spikes, die aboard, come back at 82
29.0 down right
29.25 up right
)";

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
                           "--seconds 36 --input '" +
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
        const auto it = probes_->find(t);
        EXPECT_NE(it, probes_->end()) << "no probe at " << t << "\n" << run_->out;
        return it == probes_->end() ? none : it->second;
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

    static constexpr double kProbes[] = {1.9,  2.0,  2.3,  2.6,  4.0,  4.1,  4.25, 4.5,  5.3,
                                         6.0,  7.2,  8.0,  9.3,  10.0, 12.0, 12.9, 14.0, 15.3,
                                         16.3, 17.6, 22.0, 24.5, 25.5, 29.5, 31.5, 33.5, 35.0};
    static inline test::RunResult* run_ = nullptr;
    static inline std::map<double, nlohmann::json>* probes_ = nullptr;
};

TEST_F(PlatformGalleryTest, TheRunEndsCleanlyPastEveryPlatform) {
    EXPECT_EQ(run_->exitCode, 0) << run_->out;
    EXPECT_NE(run_->out.find("scene loaded: Platform Gallery"), std::string::npos) << run_->out;
    EXPECT_FALSE(figure(25.5).value("dead", true));
    EXPECT_GT(figure(25.5).value("x", 0.0), 84.0) << "past the path platform";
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
    EXPECT_EQ(riding(29.5), "Spike Ride");
    EXPECT_TRUE(figure(31.5).value("dead", false)) << "carried into the spikes";
    EXPECT_EQ(riding(31.5), "");
    for (double t : {33.5, 35.0}) {
        SCOPED_TRACE(t);
        EXPECT_FALSE(figure(t).value("dead", true));
        EXPECT_EQ(riding(t), "");
        EXPECT_NEAR(figure(t).value("x", 0.0), 82.0, 0.1) << "at the checkpoint, and it stays";
    }
}

}  // namespace
}  // namespace app
