// The monkey played on the shipped scenes, started as the game starts them: it must leave the
// game unstuck and unharmed, and its written script must replay the very same run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/app/run_game.hpp"

namespace app {
namespace {

namespace fs = std::filesystem;
using test::runGame;
using test::RunResult;

// Each test works in a directory named by process id and test name, so tests running side by side
// in separate processes don't share saved data.
class MonkeyRunTest : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("inkstride-monkey-" + std::to_string(getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so whatever an earlier run left under this name is
        // cleared first.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Quoted because runGame takes all arguments as one string and a scene name used as a
    // directory, such as "Level 1", contains a space.
    std::string dataDir(const char* name) const { return "'" + (dir_ / name).string() + "'"; }

    fs::path dir_;
};

// Every line that shows where the game is: scene loads, probes, findings.
std::vector<std::string> trace(const std::string& out) {
    // The dot doesn't match a line break, so each match runs from its key phrase to the end of
    // that line; anything logged before the phrase is left out of the comparison.
    static const std::regex line(R"((scene loaded: .*|probe at .*|stuck: .*))");
    std::vector<std::string> lines;
    for (std::sregex_iterator it(out.begin(), out.end(), line), end; it != end; ++it)
        lines.push_back(it->str());
    return lines;
}

TEST_F(MonkeyRunTest, AShortRunOnALevelAndOnTheHubEndsClean) {
    for (const char* scene : {"Level 1", "Main"}) {
        const RunResult r = runGame("--headless --data-dir " + dataDir(scene) + " --scene '" +
                                    scene + "' --monkey 5 --seconds 45");
        // EXPECT rather than ASSERT, so a failure on "Level 1" still lets "Main" be played.
        EXPECT_EQ(r.exitCode, 0) << scene << "\n" << r.out;
        EXPECT_EQ(r.out.find("stuck: "), std::string::npos) << scene << "\n" << r.out;
        EXPECT_NE(r.out.find("monkey: seed 5, 45 s; replay: --seed 5 --seconds 45"),
                  std::string::npos)
            << r.out;
    }
}

TEST_F(MonkeyRunTest, ItsWrittenScriptReplaysTheSameRun) {
    const fs::path script = dir_ / "monkey.input";
    const std::string probes = " --probe-at 20 --probe-at 40 --probe-at 59";
    const RunResult first =
        runGame("--headless --data-dir " + dataDir("first") +
                " --scene 'Level 1' --monkey 11 --seconds 60 --monkey-script '" + script.string() +
                "'" + probes);
    ASSERT_EQ(first.exitCode, 0) << first.out;

    // The script's own header says how to replay it.
    std::ifstream in(script);
    std::string title, replay;
    std::getline(in, title);
    std::getline(in, replay);
    const std::string kPrefix = "# replay: ";
    // rfind from position 0 can match only at the very start, so this asks whether the line begins
    // with the prefix.
    ASSERT_EQ(replay.rfind(kPrefix, 0), 0u) << replay;
    std::string flags = replay.substr(kPrefix.size());
    // 9 is the length of "THIS_FILE". If the placeholder were absent, find would give npos and
    // replace would throw, which fails the test.
    flags.replace(flags.find("THIS_FILE"), 9, "'" + script.string() + "'");

    // A data directory of its own keeps progress saved by the first run from changing the second.
    const RunResult again = runGame("--headless --data-dir " + dataDir("again") +
                                    " --scene 'Level 1' " + flags + probes);
    ASSERT_EQ(again.exitCode, 0) << again.out;
    const std::vector<std::string> a = trace(first.out);
    EXPECT_EQ(a.size(), trace(again.out).size());
    EXPECT_EQ(a, trace(again.out));
    // One scene load and three probes make four lines; without this floor two empty traces would
    // pass as equal.
    EXPECT_GE(a.size(), 4u) << first.out;
}

}  // namespace
}  // namespace app
