// The "Switch Gallery" played the way the game starts a scene: one headless run walks through
// it with an input script, over the slingshot and the spring, pushes the crate across the floor
// buttons, tips both levers and hovers in the fan, then walks back over the fan lever, judged
// by the probed figure and props and by the log.
#include <gtest/gtest.h>
#include <unistd.h>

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

// Timed to tools/make_switch_gallery.py's places (run speed 7 units/s, the crate at half that).
constexpr const char* kWalk =
    R"(# run right: grass, fountain, the slingshot at 13, the spring at 26,
# the button at 34, then push the crate over the floor buttons at 43 and 45
0.5 down right
# hop over the crate once it is past both buttons; walk on over both levers to the fan
8.3 tap jump
# stop inside the fan's wind
11.68 up right
# walk back left across the fan lever, which must not stop the fan
14.0 down left
15.3 up left
)";

class SwitchGalleryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const fs::path data =
            fs::temp_directory_path() / ("inkstride-switch-gallery-" + std::to_string(getpid()));
        fs::remove_all(data);
        fs::create_directories(data);
        std::ofstream(data / "walk.input") << kWalk;
        std::string args = "--data-dir '" + data.string() +
                           "' --headless --seed 1 --scene 'Switch Gallery' --log-level debug "
                           "--seconds 17 --input '" +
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
    static double figureY(double t) { return at(t).value("/figure/y"_json_pointer, 0.0); }
    static nlohmann::json prop(double t, const std::string& name) {
        const nlohmann::json& j = at(t);
        if (!j.contains("props") || !j["props"].contains(name)) {
            ADD_FAILURE() << "no " << name << " at " << t;
            return nlohmann::json::object();
        }
        return j["props"][name];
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
    static constexpr double kProbes[] = {1.5,  2.2,  4.0,  4.3,  5.0,  5.5,  7.5, 9.5,
                                         11.0, 11.5, 12.5, 14.0, 15.0, 16.0, 16.5};
    static inline test::RunResult* run_ = nullptr;
    static inline std::map<double, nlohmann::json>* probes_ = nullptr;
};

TEST_F(SwitchGalleryTest, TheRunEndsCleanly) {
    EXPECT_EQ(run_->exitCode, 0) << run_->out;
    EXPECT_NE(run_->out.find("scene loaded: Switch Gallery"), std::string::npos) << run_->out;
    EXPECT_FALSE(at(16.5).value("/figure/dead"_json_pointer, true));
}

// The slingshot throws the running figure about eight units up, the spring about five; the
// grass sways as the figure runs through it, the button sinks under it, the fountain runs.
TEST_F(SwitchGalleryTest, LaunchersThrowTheFigureAndThePropsAnswer) {
    EXPECT_NEAR(figureY(1.5), kStanding, 0.05) << "before the slingshot";
    EXPECT_GT(figureY(2.2), kStanding + 6.5) << "the slingshot's launch";
    EXPECT_GT(figureY(4.0), kStanding + 4.0) << "the spring's launch";
    EXPECT_LT(figureY(4.0), kStanding + 6.5) << "the spring throws lower than the slingshot";
    EXPECT_EQ(logged("LoXo 'Spring': launches 'Player'"), 1) << run_->out;
    EXPECT_EQ(logged("Grass 'Grass 1': sways"), 1);
    EXPECT_EQ(logged("Grass 'Grass 2': sways"), 1);
    EXPECT_NEAR(prop(4.3, "Button")["capY"].get<double>(), 0.12, 0.01) << "before the figure";
    EXPECT_NEAR(prop(5.0, "Button")["capY"].get<double>(), 0.03, 0.01) << "under the figure";
    EXPECT_NEAR(prop(5.5, "Button")["capY"].get<double>(), 0.12, 0.01) << "the figure past it";
    EXPECT_GT(prop(5.0, "Fountain")["offset"].get<double>(),
              prop(4.0, "Fountain")["offset"].get<double>());
}

// The crate pushed onto the first button holds the lift at its end while it rests on the
// buttons; pushed off the second, the lift comes back down: one press, one release.
TEST_F(SwitchGalleryTest, TheCrateHoldsTheFloorButtonsAndReleasesThem) {
    EXPECT_FALSE(prop(5.0, "Floor Buttons")["pressed"].get<bool>());
    EXPECT_TRUE(prop(7.5, "Floor Buttons")["pressed"].get<bool>());
    EXPECT_NEAR(prop(7.5, "Button Lift")["y"].get<double>(), 9.5, 0.05) << "held at its end";
    EXPECT_FALSE(prop(9.5, "Floor Buttons")["pressed"].get<bool>());
    EXPECT_NEAR(prop(9.5, "Button Lift")["y"].get<double>(), 7.5, 0.05) << "back at its start";
    EXPECT_GT(prop(9.5, "Crate")["x"].get<double>(), 46.1) << "past both buttons";
    EXPECT_EQ(logged("DoubleButtonSwitch 'Floor Buttons': pressed"), 1) << run_->out;
    EXPECT_EQ(logged("DoubleButtonSwitch 'Floor Buttons': released"), 1) << run_->out;
}

// Walking right over the lever tips it to its limit and sends its lift to the end once; the
// switch starts the other lift, which then cycles on its own.
TEST_F(SwitchGalleryTest, TheLeverSendsItsLiftOnceAndTheSwitchStartsItsOwn) {
    EXPECT_NEAR(prop(11.0, "Lever")["angle"].get<double>(), -40.0, 0.01);
    EXPECT_NEAR(prop(11.0, "Lever Lift")["y"].get<double>(), 9.5, 0.05);
    EXPECT_EQ(logged("ToggleSwitch 'Lever': sends the platform to its end"), 1) << run_->out;
    EXPECT_EQ(logged("ToggleSwitch 'Lever': sends the platform to its start"), 0) << run_->out;
    EXPECT_NEAR(prop(4.0, "Switch Lift")["y"].get<double>(), 7.5, 0.01) << "waits for its switch";
    EXPECT_FALSE(prop(4.0, "Start Switch")["active"].get<bool>());
    EXPECT_TRUE(prop(11.0, "Start Switch")["active"].get<bool>());
    EXPECT_NE(prop(11.0, "Switch Lift")["y"].get<double>(),
              prop(11.5, "Switch Lift")["y"].get<double>())
        << "moving once started";
    EXPECT_EQ(logged("SwitchPlatform 'Start Switch': starts its platform"), 1) << run_->out;
}

// The fan lever turns the fan on and its wind lifts the figure standing in it; walked back
// over, the lever tips back but the fan, which may not be stopped, keeps blowing, unasked and
// without a sound of the lever's.
TEST_F(SwitchGalleryTest, TheFanLiftsAndCannotBeTurnedOff) {
    EXPECT_FALSE(prop(4.0, "Fan")["on"].get<bool>());
    EXPECT_TRUE(prop(12.5, "Fan")["on"].get<bool>());
    EXPECT_GT(figureY(12.5), kStanding + 4.0) << "lifted by the wind";
    EXPECT_NEAR(prop(14.0, "Fan Lever")["angle"].get<double>(), -40.0, 0.01);
    EXPECT_NEAR(prop(16.0, "Fan Lever")["angle"].get<double>(), 40.0, 0.01) << "tipped back";
    EXPECT_TRUE(prop(16.0, "Fan")["on"].get<bool>());
    EXPECT_TRUE(prop(16.0, "Fan Lever")["fanOn"].get<bool>());
    EXPECT_EQ(logged("ToggleFanSwitch 'Fan Lever': fan on"), 1) << run_->out;
    EXPECT_EQ(logged("ToggleFanSwitch 'Fan Lever': fan off"), 0) << run_->out;
    EXPECT_EQ(logged("ItemFan 'Fan': switch false"), 0) << run_->out;
}

}  // namespace
}  // namespace app
