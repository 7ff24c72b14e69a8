// Occlusion culling in a shipped level, started the way the game starts it: the scenery the
// camera has left is switched off and the scenery in view stays on, judged by the probe.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "tests/app/run_game.hpp"

namespace app {
namespace {

namespace fs = std::filesystem;

TEST(LevelCullingTest, SceneryLeftBehindIsSwitchedOffAndSceneryInViewIsNot) {
    const fs::path data =
        fs::temp_directory_path() / ("inkstride-culling-" + std::to_string(getpid()));
    fs::remove_all(data);
    const test::RunResult run = test::runGame(
        "--data-dir '" + data.string() + "' --headless --seed 1 --scene 'Level 1' --seconds 9.1 " +
        "--probe-at 0.5 --probe-at 9 --input '" + INK_SOURCE_CONTENT_DIR +
        "/replays/level_01.input'");
    fs::remove_all(data);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    std::map<double, nlohmann::json> probes;
    const std::regex probe(R"(probe at (\d+\.\d+) s: (\{.*\}))");
    for (std::sregex_iterator it(run.out.begin(), run.out.end(), probe), end; it != end; ++it)
        probes[std::stod((*it)[1])] = nlohmann::json::parse((*it)[2].str());
    ASSERT_EQ(probes.size(), 2u) << run.out;
    // Level 1's scenery: the decor tiles, a tuft of grass and the sign near the start.
    const nlohmann::json start = probes[0.5]["culling"];
    EXPECT_EQ(start["groups"], 3);
    EXPECT_EQ(start["shown"], nlohmann::json::parse(R"(["Decor", "Wide Tuft", "Sign"])"));
    // Far along, the sign and the tuft are out of view; the decor spans the level.
    const nlohmann::json later = probes[9.0]["culling"];
    EXPECT_EQ(later["shown"], nlohmann::json::parse(R"(["Decor"])"));
    EXPECT_EQ(later["visible"], 1);
    EXPECT_GT(later["tests"].get<int>(), start["tests"].get<int>());
}

}  // namespace
}  // namespace app
