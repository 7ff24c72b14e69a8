// The "Trap Gallery" played the way the game starts a scene: one headless run walks the whole
// gallery with an input script, dies once by every trap, comes back at the checkpoint before it
// and gets past it, judged by the probed figure and the log.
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

// Timed to tools/make_trap_gallery.py's places and the traps' timers (run speed 7 units/s).
constexpr const char* kWalk = R"(# spring blades: run in, die, respawn at 6
0.5 down right
1.5 up right
4.0 down right
4.23 tap jump
# bear trap: stop under the jaw, respawn at 6, pass between snaps
5.22 up right
8.6 down right
8.93 tap jump
# arrows: run into the 11.0 s volley, respawn at 19, go after the 13.5 s volley
11.1 up right
13.6 down right
14.96 tap jump
# spikes: run into the row, respawn at 32, jump it
16.05 up right
18.2 down right
18.55 tap jump
# drop trap: stop on the block, fall with it, respawn at 41, jump the pit
20.12 up right
23.4 down right
23.87 tap jump
# hammer: stop under it, respawn at 49, pass between swings
25.07 up right
28.16 down right
# logs: jump the pit and wait on the slope for a log, respawn at 56.5
29.38 tap jump
30.1 up right
# jump the pit once the next log has fallen in, climb before the one after; the wall cracks
37.8 down right
38.0 tap jump
# fire: stop short of the head, walk into the flame's reach between bursts, wait for one
39.9 up right
41.3 down right
42.5 up right
# respawned at 72: pass between two bursts and walk to the end wall
46.6 down right
)";

struct Figure {
    bool dead = false;
    double x = 0, y = 0;
};

class TrapGalleryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const fs::path data =
            fs::temp_directory_path() / ("inkstride-trap-gallery-" + std::to_string(getpid()));
        fs::remove_all(data);
        fs::create_directories(data);
        std::ofstream(data / "walk.input") << kWalk;
        std::string args = "--data-dir '" + data.string() +
                           "' --headless --seed 1 --scene 'Trap Gallery' --log-level debug "
                           "--seconds 50 --input '" +
                           (data / "walk.input").string() + "'";
        for (double t : kProbes)
            args += " --probe-at " + std::to_string(t);
        run_ = new test::RunResult(test::runGame(args));
        const std::regex probe(R"(probe at (\d+\.\d+) s: (\{.*\}))");
        figures_ = new std::map<double, Figure>();
        for (std::sregex_iterator it(run_->out.begin(), run_->out.end(), probe), end; it != end;
             ++it) {
            const nlohmann::json j = nlohmann::json::parse((*it)[2].str());
            if (!j.contains("figure"))
                continue;
            const nlohmann::json& f = j["figure"];
            (*figures_)[std::stod((*it)[1])] = {f.value("dead", false), f.value("x", 0.0),
                                                f.value("y", 0.0)};
        }
        fs::remove_all(data);
    }
    static void TearDownTestSuite() {
        delete run_;
        delete figures_;
    }

    static Figure at(double t) {
        const auto it = figures_->find(t);
        EXPECT_NE(it, figures_->end()) << "no probe at " << t << "\n" << run_->out;
        return it == figures_->end() ? Figure{} : it->second;
    }
    static int logged(const std::string& text) {
        int n = 0;
        for (std::size_t at = run_->out.find(text); at != std::string::npos;
             at = run_->out.find(text, at + 1))
            ++n;
        return n;
    }

    static constexpr double kProbes[] = {1.9,   3.8,  6.9,  8.55, 11.6, 13.5, 16.4, 18.1, 21.6,
                                         23.35, 25.6, 27.5, 33.6, 35.5, 42.9, 43.6, 45.5, 49.5};
    static inline test::RunResult* run_ = nullptr;
    static inline std::map<double, Figure>* figures_ = nullptr;
};

TEST_F(TrapGalleryTest, TheRunEndsCleanly) {
    EXPECT_EQ(run_->exitCode, 0) << run_->out;
    EXPECT_NE(run_->out.find("scene loaded: Trap Gallery"), std::string::npos) << run_->out;
}

// Each trap kills the figure where it stands, and the figure comes back at the checkpoint before
// it: the probe a little after the death, then one after the respawn.
TEST_F(TrapGalleryTest, EveryTrapKillsAndTheFigureComesBackAtItsCheckpoint) {
    struct Death {
        const char* trap;
        double deadAt, minX, maxX;
        double backAt, checkpointX;
    };
    const Death deaths[] = {
        {"spring blades", 1.9, 8.5, 10.8, 3.8, 6.0},
        {"bear trap's jaw", 6.9, 14.0, 16.0, 8.55, 6.0},
        {"arrow", 11.6, 21.5, 23.5, 13.5, 19.0},
        {"spike row", 16.4, 34.5, 38.5, 18.1, 32.0},
        {"drop trap (falls with its block)", 21.6, 45.0, 47.0, 23.35, 41.0},
        {"hammer", 25.6, 51.5, 54.5, 27.5, 49.0},
        {"log rolled down the slope", 33.6, 60.0, 65.0, 35.5, 56.5},
        {"fire", 43.6, 78.0, 81.5, 45.5, 72.0},
    };
    for (const Death& d : deaths) {
        SCOPED_TRACE(d.trap);
        const Figure dead = at(d.deadAt);
        EXPECT_TRUE(dead.dead);
        EXPECT_GE(dead.x, d.minX);
        EXPECT_LE(dead.x, d.maxX);
        const Figure back = at(d.backAt);
        EXPECT_FALSE(back.dead);
        EXPECT_NEAR(back.x, d.checkpointX, 0.3);
    }
    EXPECT_LT(at(21.6).y, 3.0) << "the drop trap's block fell, and the figure with it";
    EXPECT_FALSE(at(49.5).dead) << "past the last trap";
    EXPECT_GT(at(49.5).x, 83.0);
}

// The figure stands in the flame's reach while the head is quiet and lives; the next burst kills
// it where it stands.
TEST_F(TrapGalleryTest, FireKillsOnlyWhileBurning) {
    const Figure waiting = at(42.9);
    EXPECT_FALSE(waiting.dead);
    EXPECT_GT(waiting.x, 78.0) << "inside the flame's reach";
    const Figure burnt = at(43.6);
    EXPECT_TRUE(burnt.dead);
    EXPECT_NEAR(burnt.x, waiting.x, 0.05) << "killed where it stood";
}

TEST_F(TrapGalleryTest, TheDropTrapFallsOnceAndTheWallCracksOnContact) {
    EXPECT_EQ(logged("DropTrap 'Drop Block': falls"), 1) << run_->out;
    EXPECT_EQ(logged("WallCrack 'Cracked Wall': crumbles"), 1) << run_->out;
}

}  // namespace
}  // namespace app
