// The first level's jump hint played the way the game starts the level: the hint comes up
// before the first hole, blocks touches anywhere but the jump button, goes when the jump button
// is tapped and never comes back.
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

// Pointer places in logical pixels, y down: the pause button top right, the jump button bottom
// right. The key jump climbs the step before the hole; the figure reaches 7 units before the first
// hole (x 32) at about 3.4 s.
constexpr const char* kScript = R"(0.5 down right
2.26 tap jump
3.8 tap 1820 90
4.34 tap 1782 943
6.5 tap 1820 90
)";

TEST(JumpHintTest, TheHintBlocksAllButTheJumpButtonAndGoesOnceItIsTapped) {
    const fs::path data =
        fs::temp_directory_path() / ("inkstride-jump-hint-" + std::to_string(getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    std::ofstream(data / "hint.input") << kScript;
    const test::RunResult run = test::runGame(
        "--data-dir '" + data.string() +
        "' --headless --seed 1 --scene 'Level 1' --seconds 7 --probe-at 3.9 --probe-at 6.0 "
        "--probe-at 6.9 --input '" +
        (data / "hint.input").string() + "'");
    fs::remove_all(data);
    ASSERT_EQ(run.exitCode, 0) << run.out;

    auto count = [&](const std::string& text) {
        int n = 0;
        for (auto at = run.out.find(text); at != std::string::npos; at = run.out.find(text, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("tutorial: jump hint shown before the hole at x 32.0"), 1) << run.out;
    EXPECT_EQ(count("tutorial: jump hint learnt"), 1) << run.out;

    std::map<double, nlohmann::json> probes;
    const std::regex probe(R"(probe at (\d+\.\d+) s: (\{.*\}))");
    for (std::sregex_iterator it(run.out.begin(), run.out.end(), probe), end; it != end; ++it)
        probes[std::stod((*it)[1])] = nlohmann::json::parse((*it)[2].str());
    ASSERT_EQ(probes.size(), 3u) << run.out;
    // The pause button is under the mask: the tap does nothing.
    EXPECT_FALSE(probes[3.9]["session"]["paused"].get<bool>());
    // The tapped jump carried the figure over the hole.
    EXPECT_GT(probes[6.0]["figure"]["x"].get<double>(), 36.0);
    EXPECT_FALSE(probes[6.0]["figure"]["dead"].get<bool>());
    // With the hint gone the pause button works again.
    EXPECT_TRUE(probes[6.9]["session"]["paused"].get<bool>());
}

}  // namespace
}  // namespace app
