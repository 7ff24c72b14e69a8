// Leaving the window or going to the background pauses the shipped level, as the player's own
// pause does, and coming back leaves it paused. Played headless through input scripts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/render/image_file.hpp"
#include "tests/app/run_game.hpp"

namespace app {
namespace {

namespace fs = std::filesystem;

using test::runGame;
using test::RunResult;

std::string readText(const fs::path& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

int countOf(const std::string& text, const std::string& fragment) {
    int n = 0;
    for (auto at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1))
        ++n;
    return n;
}

class LauncherLeavingTest : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("inkstride-leaving-" + std::to_string(getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    struct Played {
        RunResult run;
        std::string log;  // DATA/inkstride.log of the run
        fs::path shot;
    };

    // Level 1 from a fresh store with `script`, pictured `at` seconds into the run.
    Played play(const std::string& name, const std::string& script, double at) {
        const fs::path data = dir_ / name;
        fs::remove_all(data);
        fs::create_directories(data);
        const fs::path input = data / "moves.input";
        std::ofstream(input) << script;
        Played p;
        p.shot = dir_ / (name + ".png");
        p.run = runGame("--headless --seed 7 --scene 'Level 1' --data-dir '" + data.string() +
                        "' --input '" + input.string() + "' --screenshot '" + p.shot.string() +
                        "' --screenshot-at " + std::to_string(at));
        p.log = readText(data / "inkstride.log");
        return p;
    }

    static bool samePicture(const fs::path& a, const fs::path& b) {
        return engine::ImageFile::load(a)->pixels() == engine::ImageFile::load(b)->pixels();
    }

    fs::path dir_;
};

constexpr const char* kRun = "0.5 down right\n";

TEST_F(LauncherLeavingTest, LeavingShowsThePauseScreenAndStopsTheTimerUntilThePlayerResumes) {
    // What the player's own pause key shows, long after it was pressed.
    const Played pause = play("pause-key", std::string(kRun) + "2 tap pause\n", 6.0);
    ASSERT_EQ(pause.run.exitCode, 0) << pause.run.out;
    // And play that nothing stops: pictures of it differ over time.
    const Played running = play("running", kRun, 6.0);
    EXPECT_FALSE(samePicture(running.shot, play("running-early", kRun, 3.5).shot))
        << "a running level must look different later, or nothing here is seen";
    EXPECT_FALSE(samePicture(running.shot, pause.shot));

    struct Case {
        const char* name;
        const char* script;  // after the figure starts running at 0.5 s
        double at;
        bool paused;
    };
    const Case cases[] = {
        {"focus lost, then back", "2 focus lost\n3 focus gained\n", 6.0, true},
        {"the same, earlier", "2 focus lost\n3 focus gained\n", 3.5, true},
        {"background, then back", "2 background\n3 foreground\n", 6.0, true},
        {"leaving twice, both ways",
         "2 focus lost\n2.2 background\n3 foreground\n3.2 focus gained\n4 focus lost\n"
         "4.2 background\n",
         6.0, true},
        {"resumed by the player", "2 focus lost\n3 focus gained\n4 tap pause\n", 6.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Played p = play(c.name, std::string(kRun) + c.script, c.at);
        ASSERT_EQ(p.run.exitCode, 0) << p.run.out;
        EXPECT_EQ(countOf(p.log, "; pausing"), 1) << "the pause event toggles: only once\n"
                                                  << p.log;
        // Frozen on the pause screen with the timer where it stopped, as the pause key leaves it.
        EXPECT_EQ(samePicture(p.shot, pause.shot), c.paused);
        if (!c.paused) {
            EXPECT_FALSE(samePicture(p.shot, running.shot)) << "the lost seconds stay lost";
        }
    }
}

TEST_F(LauncherLeavingTest, LeavingAfterTheWinStillGoesOnToMain) {
    const std::string replay =
        readText(fs::path(INK_SOURCE_CONTENT_DIR) / "replays" / "level_01.input");
    auto finish = [&](const std::string& name, const std::string& script) {
        const fs::path data = dir_ / name;
        const fs::path input = dir_ / (name + ".input");
        std::ofstream(input) << script;
        const std::string dataDir = "--data-dir '" + data.string() + "'";
        const RunResult run = runGame(dataDir + " --headless --seed 7 --scene 'Level 1' --input '" +
                                      input.string() + "' --seconds 30");
        EXPECT_EQ(run.exitCode, 0) << run.out;
        const RunResult printed = runGame(dataDir + " --print-settings");
        return std::make_pair(readText(data / "inkstride.log"), nlohmann::json::parse(printed.out));
    };
    const auto [firstLog, first] = finish("first", replay);
    ASSERT_TRUE(first.contains("levelTime1")) << first.dump();
    // The timer starts with the first step at 0.5 s; "Main" follows the win by a second.
    const double won = 0.5 + first["levelTime1"].get<double>();
    const auto [log, settings] =
        finish("left", replay + std::to_string(won + 0.4) + " focus lost\n");
    EXPECT_NE(log.find("scene loaded: Main"), std::string::npos) << log;
    EXPECT_EQ(log.find("; pausing"), std::string::npos) << log;
    EXPECT_EQ(settings, first) << "the same win, stored the same";
}

}  // namespace
}  // namespace app
