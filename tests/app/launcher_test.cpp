/*
 * Launches the built game with real command lines and checks three things: the exit code, the
 * printed text and what is left in the data folder. A test first lays out what the launch will
 * meet, such as a damaged table, a bad script or a stored value, then runs the game on it. Where
 * the question is what was stored, a further launch with --print-settings, or the settings store
 * opened directly, gives the answer. The SIGTERM test starts the game itself because it needs the
 * process id while the game runs, and the data path test calls Launcher in this process instead of
 * launching anything. The wording of messages is matched as text, so a reworded message in the
 * game needs the same change here.
 */
#include "app/launcher.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>
#include <thread>

#include "engine/settings/settings_store.hpp"
#include "engine/util/json_reader.hpp"
#include "tests/app/run_game.hpp"

namespace app {
namespace {

namespace fs = std::filesystem;

using test::runGame;
using test::RunResult;

// Gives a test a folder of its own and clears it before and after. The folder is only named and
// emptied here, not created, so a launch can be tried on a data folder that does not exist yet; a
// test that writes into it must create it first.
class LauncherTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps two runs of the test program apart, and the test name keeps tests
        // of one run apart, so they can run side by side without sharing a store.
        dir_ = fs::temp_directory_path() /
               ("inkstride-launch-" + std::to_string(getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // The quotes keep a path with spaces together as one argument.
    std::string dataDir() const { return "--data-dir '" + dir_.string() + "'"; }
    fs::path dir_;
};

TEST_F(LauncherTest, PrintSettingsOnANewFolderIsEmpty) {
    RunResult r = runGame(dataDir() + " --print-settings");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    // Compares the whole output, so a single log line printed beside the settings would fail this.
    EXPECT_EQ(r.out, "{}\n");
}

TEST_F(LauncherTest, SetStoresTypedValuesThatPrintBack) {
    // The value with bars is quoted so that they reach the game as text. Setting and printing
    // share one command here, so the printout must already show the new values.
    RunResult set = runGame(dataDir() +
                            " --set Coin=250 --set levelTime3=12.5 --set giftsGet='0|1|0|0|0'"
                            " --set Neg=-7 --set levelTime1=12 --print-settings");
    ASSERT_EQ(set.exitCode, 0) << set.out;
    auto j = nlohmann::json::parse(set.out);
    EXPECT_EQ(j["Coin"], 250);
    // The type needs a check of its own: nlohmann::json compares numbers by value across types, so
    // 250 stored as 250.0 would pass the equality above.
    EXPECT_TRUE(j["Coin"].is_number_integer());
    EXPECT_DOUBLE_EQ(j["levelTime3"].get<double>(), 12.5);
    // The key decides the type here, not the look of the value: 12 has no decimal point, yet it
    // must come back as a float.
    EXPECT_TRUE(j["levelTime1"].is_number_float()) << "a best time, whatever it looks like";
    EXPECT_DOUBLE_EQ(j["levelTime1"].get<double>(), 12.0);
    EXPECT_EQ(j["giftsGet"], "0|1|0|0|0");
    EXPECT_EQ(j["Neg"], -7);
    // And they were flushed: a second launch sees them.
    RunResult again = runGame(dataDir() + " --print-settings");
    EXPECT_EQ(nlohmann::json::parse(again.out), j);
}

TEST_F(LauncherTest, HeadlessRunEndsAndLogsTheScene) {
    // No scene is named, so this also fixes Splash as the scene a plain launch begins with.
    RunResult r = runGame(dataDir() + " --headless --seconds 2");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("scene loaded: Splash"), std::string::npos) << r.out;
    // The same line must be in the log file in the data folder, not only in the printed output.
    std::ifstream log(dir_ / "inkstride.log");
    std::string text((std::istreambuf_iterator<char>(log)), {});
    EXPECT_NE(text.find("scene loaded: Splash"), std::string::npos);
}

TEST_F(LauncherTest, BadFlagsExitTwoNamingTheFlag) {
    for (const char* args : {"--frames x", "--nope", "--scene NoSuchScene --headless --frames 1"}) {
        RunResult r = runGame(dataDir() + " " + args);
        EXPECT_EQ(r.exitCode, 2) << args << ": " << r.out;
        // The flag is the text up to the first space. For "--nope" there is no space, find gives
        // npos, and substr then takes the whole string.
        std::string flag = std::string(args).substr(0, std::string(args).find(' '));
        EXPECT_NE(r.out.find(flag), std::string::npos) << r.out;
    }
}

// Settings given with --set must be stored only once the whole command has been accepted. Each
// case puts two good sets before something the game refuses, then checks that the store is still
// empty.
TEST_F(LauncherTest, ARefusedCommandStoresNoneOfItsSets) {
    fs::create_directories(dir_);
    const fs::path folder = dir_ / "replays";
    fs::create_directories(folder);
    const fs::path badScript = dir_ / "bad.input";
    // The unknown action is on the second line, which is why the expected message has ":2:" after
    // the file name.
    std::ofstream(badScript) << "0.5 down right\n1.0 hop\n";
    // These come before the faulty argument on the command line, so a launcher that stored each
    // set as it read it would be caught.
    const std::string sets = " --set Live=3 --set levelTime1=12 ";
    struct Case {
        std::string args;
        int exitCode;
        std::string said;  // part of the one line that names the problem
        std::string env = {};
    };
    // The refusals come from different stages: reading the flags, opening the input or recording
    // file, looking up the scene, checking a value's type and opening a window. The last case
    // leaves out --headless and takes away the display, so it expects its own exit code instead of
    // 2.
    const Case cases[] = {
        {"--headless --frames 1 --input '" + (dir_ / "missing.input").string() + "'", 2,
         "--input: " + (dir_ / "missing.input").string() + ": cannot open"},
        {"--headless --frames 1 --input '" + folder.string() + "'", 2,
         "--input: " + folder.string() + ": a folder, not an input script"},
        {"--headless --frames 1 --input '" + badScript.string() + "'", 2,
         badScript.string() + ":2: unknown action 'hop'"},
        {"--headless --frames 1 --scene NoSuchScene", 2, "--scene: no scene named 'NoSuchScene'"},
        {"--headless --frames 1 --record-input /nonexistent/dir/rec.input", 2,
         "--record-input: /nonexistent/dir/rec.input"},
        {"--headless --frames x", 2, "--frames"},
        {"--headless --frames 1 --set Coin=1.5", 2, "--set: Coin is stored as a whole number"},
        {"--frames 1", Launcher::kExitNoDisplay, "--headless",
         "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // The data folder lies one level below the test folder, so it can be wiped for each case
        // while the bad script and the replays folder stay in place.
        fs::remove_all(dir_ / "data");
        const std::string data = " --data-dir '" + (dir_ / "data").string() + "' ";
        const RunResult r = runGame(data + sets + c.args, c.env);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.out;
        EXPECT_NE(r.out.find(c.said), std::string::npos) << r.out;
        // One newline means one line of output: the problem is named with no log or usage text
        // around it.
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << "one line\n" << r.out;
        const RunResult after = runGame(data + " --print-settings");
        EXPECT_EQ(after.out, "{}\n") << "nothing stored";
    }
    // The same sets on a command that runs are stored.
    fs::remove_all(dir_ / "data");
    // The counterpart to the loop: without it, a game that never stored a set would pass every
    // case above.
    const std::string data = " --data-dir '" + (dir_ / "data").string() + "' ";
    ASSERT_EQ(runGame(data + sets + "--headless --frames 1").exitCode, 0);
    const auto stored = nlohmann::json::parse(runGame(data + " --print-settings").out);
    EXPECT_EQ(stored["Live"], 3);
    EXPECT_DOUBLE_EQ(stored["levelTime1"].get<double>(), 12.0);
}

TEST_F(LauncherTest, SigtermEndsTheRunCleanly) {
    // Forks by hand because runGame returns only when the game has ended, and this test has to
    // signal it while it runs.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        std::string dd = dir_.string();
        // No --seconds or --frames is given, so the run is left to be ended by the signal. The
        // closing null is cast because execl takes variable arguments and needs a char pointer as
        // the end mark.
        execl(INKSTRIDE_BINARY, INKSTRIDE_BINARY, "--data-dir", dd.c_str(), "--headless", "--set",
              "Coin=9", static_cast<char*>(nullptr));
        // Reached only if execl failed. _exit skips the exit handlers and the buffered output that
        // the child copied from the test program; 127 is the shell's code for a command that could
        // not be run.
        _exit(127);
    }
    // The first scene is logged after the signal handlers are in place; stop it after that.
    auto logText = [&] {
        // Opened anew on every call, so each look sees what the game has written since the last
        // one.
        std::ifstream log(dir_ / "inkstride.log");
        return std::string((std::istreambuf_iterator<char>(log)), {});
    };
    // Waits up to 1500 times 20 ms, about 30 seconds, and goes on as soon as the line appears. A
    // signal sent before the handlers are in place would simply kill the process.
    for (int i = 0; i < 1500 && logText().find("scene loaded") == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGTERM);
    int status = 0;
    // Blocks until the game has ended, so the store and the log are read below with nobody still
    // writing them.
    waitpid(pid, &status, 0);
    // False when the signal itself killed the process, so this tells a handled SIGTERM from the
    // default action.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    auto store = engine::SettingsStore::open(dir_ / "settings.db");
    EXPECT_EQ(store->getInt("Coin"), 9);
    EXPECT_NE(logText().find("stopping on signal"), std::string::npos) << logText();
}

// Width and height from a PNG file's header; zero when it is not a PNG.
std::pair<std::uint32_t, std::uint32_t> pngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // 24 bytes reach just far enough: 8 of signature, 4 of chunk length, 4 of chunk name, then the
    // width at 16 and the height at 20.
    std::array<unsigned char, 24> h{};
    in.read(reinterpret_cast<char*>(h.data()), h.size());
    const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // A file that is missing or shorter than 24 bytes leaves the stream failed, so it gives zeros
    // just as a wrong signature does.
    if (!in || !std::equal(sig, sig + 8, h.begin()))
        return {0, 0};
    // PNG stores numbers with the high byte first. A width of 1920 is the bytes 0, 0, 7, 128, and
    // 7 * 256 + 128 = 1920. Each byte is widened before the shift, since a byte of 128 or more
    // shifted by 24 would not fit in an int.
    auto be = [&](int at) {
        return (std::uint32_t{h[at]} << 24) | (std::uint32_t{h[at + 1]} << 16) |
               (std::uint32_t{h[at + 2]} << 8) | std::uint32_t{h[at + 3]};
    };
    return {be(16), be(20)};
}

// The gallery's carousels as the README's script plays them: a tap on the tab, then flings.
TEST_F(LauncherTest, TheUiGalleryTakesScriptedTapsAndDrags) {
    const fs::path script =
        fs::path(INK_SOURCE_DIR) / "docs/screenshots/ui_gallery_carousels.input";
    RunResult r = runGame(dataDir() + " --headless --scene 'UI Gallery' --input '" +
                          script.string() + "' --seconds 3");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("UI Gallery: Page Carousels"), std::string::npos) << r.out;
    // Each flung list came to rest on a later item than its first.
    for (const char* what : {"card", "row"}) {
        const std::string prefix = fmt::format("UI Gallery: {} ", what);
        // The last such line counts, as that is where the list ended up. atoi reads the digits
        // right after the prefix and gives 0 if there are none, which fails the check below.
        const auto at = r.out.rfind(prefix);
        ASSERT_NE(at, std::string::npos) << what << "\n" << r.out;
        EXPECT_GT(std::atoi(r.out.c_str() + at + prefix.size()), 1) << r.out;
    }
}

TEST_F(LauncherTest, HeadlessScreenshotWritesThePictureAndEnds) {
    // SetUp leaves the folder missing, and a screenshot into a missing folder is an error, as the
    // next test shows.
    fs::create_directories(dir_);
    const fs::path shot = dir_ / "shot.png";
    RunResult r =
        runGame(dataDir() + " --headless --screenshot '" + shot.string() + "' --screenshot-at 0.5");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    // No size is asked for, so this fixes the picture size of a headless run at 1920 by 1080.
    EXPECT_EQ(pngSize(shot), (std::pair<std::uint32_t, std::uint32_t>{1920, 1080}));
    EXPECT_NE(r.out.find("screenshot at 0.500 s"), std::string::npos) << r.out;
    // Thirty steps of 1/60 s reach game time 0.5; the run ends with that frame.
    EXPECT_NE(r.out.find("quit after 30 frames"), std::string::npos) << r.out;
}

TEST_F(LauncherTest, ScreenshotIntoAMissingFolderFailsNamingTheFile) {
    RunResult r = runGame(dataDir() + " --headless --screenshot /nonexistent/dir/shot.png");
    // Code 1, not the 2 of a refused command line, although --record-input into the same missing
    // folder is refused with 2 above.
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_NE(r.out.find("/nonexistent/dir/shot.png"), std::string::npos) << r.out;
}

TEST_F(LauncherTest, WindowWithoutADisplaySuggestsHeadless) {
    // x11 named with no server to reach: the same path as a machine without a display.
    RunResult r = runGame("--seconds 1 " + dataDir(),
                          "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11");
    EXPECT_EQ(r.exitCode, Launcher::kExitNoDisplay) << r.out;
    EXPECT_NE(r.out.find("--headless"), std::string::npos) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
}

// A level map whose one object names a class nothing has registered.
constexpr const char* kBrokenLevel = R"({"type": "map", "orientation": "orthogonal",
    "infinite": false, "tiledversion": "1.10.2", "width": 1, "height": 1, "tilewidth": 64,
    "tileheight": 64, "tilesets": [], "layers": [{"type": "objectgroup", "id": 1,
    "name": "Objects", "x": 0, "y": 0,
    "objects": [{"id": 7, "type": "Trapdoor", "point": true, "x": 0, "y": 0}]}]})";

// Replaces a file that is already there, which is how a shipped table copied into the test folder
// is swapped for a damaged one.
void writeFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// Brackets opened and closed in equal number: nested(3) is "[[[]]]". The text is valid JSON, so
// depth is the only thing a reader can object to.
std::string nested(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// A damaged file together with the start of the error it must cause, so the expected line number
// is worked out from the very text it describes.
struct DamagedText {
    std::string text;
    std::string said;  // what the error starts with, after the file
};

// The shipped first level with its first cell nested 200000 deep: no reader may walk it.
const DamagedText& deepCellLevel() {
    // Built on the first call and kept, since two tests use this large text.
    static const DamagedText damaged = [] {
        std::ifstream in(fs::path(INK_SOURCE_CONTENT_DIR) / "levels" / "level_01.tmj");
        std::string text((std::istreambuf_iterator<char>(in)), {});
        // One past the first bracket after "data", which is where the first cell stands. The
        // nested value and a comma go in there, and the original cells follow unchanged.
        const std::size_t at = text.find('[', text.find("\"data\"")) + 1;
        text.insert(at, nested(200000) + ",");
        const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<long>(at), '\n');
        return DamagedText{text,
                           fmt::format("level_01.tmj: malformed JSON at line {}, column", line)};
    }();
    return damaged;
}

// Each case lays its own files over a copy of the shipped content and validates the result. The
// first case adds nothing and must pass, which shows that the errors in the others come from the
// files they add.
TEST_F(LauncherTest, ValidateContentExitsNonZeroOnAnyProblem) {
    struct Case {
        const char* label;
        std::vector<std::pair<const char*, std::string>> files;  // under the content folder
        int exitCode;
        std::vector<std::string> said;
    };
    // Error totals include what follows from a fault: the broken map counts its unknown class and
    // three absent required ones, and the damaged clip counts once for itself and once for the
    // controller that names it. In "2:266" the table's array and row are levels 1 and 2, and the
    // first nested bracket, at column 12, is level 3. Level 257, the first one too deep, is
    // therefore at column 12 + 254 = 266.
    const Case cases[] = {
        {"the shipped tables and bodies", {}, 0, {"0 maps, 4 tables, 0 errors"}},
        {"a table that breaks a rule",
         {{"tables/levels.json", R"([{"level": 1, "times": [20, 30, 40], "rewards": [5]}])"}},
         1,
         {"levels.json: row 1"}},
        {"a broken level map",
         {{"levels/level_01.tmj", kBrokenLevel}},
         1,
         {"level_01.tmj: layer 'Objects' (id 1), object 7: unknown class 'Trapdoor'",
          "no object of class 'Player'", "no object of class 'Start'",
          "no object of class 'Finish'", "4 errors"}},
        {"a damaged table",
         {{"tables/levels.json", "[{\"times\": [20, }]"}},
         1,
         {"levels.json:1:"}},
        {"a damaged animator controller",
         {{"animation/player.json", "{\"parameters\": [{\"name\": \"Speed\","}},
         1,
         {"animation/player.json:1:", "1 errors"}},
        {"a damaged clip file",
         {{"animation/clips/hammer_swing.json", "{\"length\": }"}},
         1,
         {"animation/clips/hammer_swing.json:1:",
          "animation/hammer.json: clips.Swing: clip file 'animation/clips/hammer_swing.json' "
          "could not be loaded",
          "2 errors"}},
        {"damaged ad settings",
         {{"services/ads.json", "{\"units\": {\"rewarded\": \"r\""}},
         1,
         {"services/ads.json:1:", "1 errors"}},
        {"a table field nested 200000 deep",
         {{"tables/levels.json", "[{\"level\": 1,\n  \"times\": " + nested(200000) + "}]"}},
         1,
         {"levels.json:2:266: nested deeper than 256 levels"}},
        {"a map cell nested 200000 deep",
         {{"levels/level_01.tmj", deepCellLevel().text}},
         1,
         {deepCellLevel().said, "1 maps"}},
    };
    for (const Case& c : cases) {
        const fs::path content = dir_ / "content";
        // Starts over for each case, so the damage of one cannot show up in the next.
        fs::remove_all(content);
        fs::create_directories(content);
        // The tables are checked against the bodies they name, so start from the shipped ones.
        for (const char* folder : {"tables", "skeletons", "animation", "services", "audio"}) {
            // The levels folder is not among those copied, so the map count covers only the maps a
            // case adds: 0 for the first case, 1 for those with level_01.tmj.
            fs::copy(fs::path(INK_SOURCE_CONTENT_DIR) / folder, content / folder,
                     fs::copy_options::recursive);
        }
        // Has to come after the copy, which would otherwise find the damaged files already in its
        // way.
        for (const auto& [name, text] : c.files)
            writeFile(content / name, text);
        RunResult r = runGame("--validate-content --content-dir '" + content.string() + "'");
        EXPECT_EQ(r.exitCode, c.exitCode) << c.label << "\n" << r.out;
        for (const std::string& fragment : c.said)
            EXPECT_NE(r.out.find(fragment), std::string::npos) << c.label << "\n" << r.out;
    }
}

TEST_F(LauncherTest, ValidateContentPassesOnTheShippedContent) {
    RunResult r = runGame("--validate-content");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    // The space before the 0 matters: without it "10 errors" would match too.
    EXPECT_NE(r.out.find(" 0 errors"), std::string::npos) << r.out;
    // The class usage table, and every replay played to a win with all stars.
    EXPECT_NE(r.out.find("map classes and the levels that use them"), std::string::npos) << r.out;
    // The leading newline ties the match to the start of a table row, so the word Finish elsewhere
    // in the output does not count.
    EXPECT_TRUE(std::regex_search(r.out, std::regex(R"(\nFinish +prefab +level_01, level_02)")))
        << r.out;
    EXPECT_NE(r.out.find("unused component types"), std::string::npos) << r.out;
    for (const char* level : {"level_01", "level_02", "level_03"}) {
        // Reads one row of the replay table: the file, a number, "yes" for the win, the time in
        // seconds and the stars. A replay that wins with fewer than three stars does not match.
        const std::regex row(std::string(level) + R"(\.input +\d+ +yes +[0-9.]+ s +3/3 )");
        EXPECT_TRUE(std::regex_search(r.out, row)) << level << "\n" << r.out;
    }
}

// A replay that no longer earns its stars (the star times were tightened under it) fails the
// check, naming the replay; the table still shows the run.
TEST_F(LauncherTest, VerifyReplaysFailsAReplayThatLosesItsStars) {
    const fs::path content = dir_ / "content";
    fs::create_directories(content);
    fs::copy(INK_SOURCE_CONTENT_DIR, content, fs::copy_options::recursive);
    // Leaves level_01.input as the only replay, which keeps the run short and makes the expected
    // total exactly "1 played, 1 errors".
    for (const auto& entry : fs::directory_iterator(content / "replays")) {
        if (entry.path().filename() != "level_01.input")
            fs::remove(entry.path());
    }
    nlohmann::json levels = engine::json::parseFile(content / "tables" / "levels.json");
    for (auto& row : levels) {
        if (row["level"] == 1)
            row["times"] = {1, 2, 3};
    }
    writeFile(content / "tables" / "levels.json", levels.dump());
    RunResult r = runGame("--verify-replays --content-dir '" + content.string() + "'");
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_NE(r.out.find("level_01.input: wins Level 1 in"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("with 0 of 3 stars"), std::string::npos) << r.out;
    // The row still says "yes" for the win; only the stars drop to 0/3. Losing stars alone is
    // enough for exit code 1.
    EXPECT_TRUE(std::regex_search(r.out, std::regex(R"(level_01\.input +1 +yes .* 0/3 )")))
        << r.out;
    EXPECT_NE(r.out.find("1 played, 1 errors"), std::string::npos) << r.out;
}

TEST_F(LauncherTest, WriteTiledProjectWritesTheShippedProject) {
    const fs::path file = dir_ / "inkstride.tiled-project";
    fs::create_directories(dir_);
    RunResult r = runGame("--write-tiled-project '" + file.string() + "'");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    std::ifstream written(file),
        shipped(fs::path(INK_SOURCE_CONTENT_DIR) / "levels" / "inkstride.tiled-project");
    const std::string a((std::istreambuf_iterator<char>(written)), {});
    const std::string b((std::istreambuf_iterator<char>(shipped)), {});
    // Two files that could not be read would both be empty and so equal; this rules that out.
    EXPECT_FALSE(a.empty());
    // EXPECT_TRUE on the comparison keeps both full texts out of the failure message. When the
    // game's output changes on purpose, the shipped file has to be written again with
    // --write-tiled-project.
    EXPECT_TRUE(a == b) << "the shipped project is not what the game writes";
    RunResult bad = runGame("--write-tiled-project /nonexistent/dir/p.tiled-project");
    EXPECT_EQ(bad.exitCode, 1) << bad.out;
    EXPECT_NE(bad.out.find("cannot write /nonexistent/dir/p.tiled-project"), std::string::npos)
        << bad.out;
}

// A level that cannot be built ends the run with a code of its own, but the command line was
// valid, so its --set must survive. This is the other side of ARefusedCommandStoresNoneOfItsSets.
TEST_F(LauncherTest, StartingOnABrokenLevelQuitsWithCodeThreeAndKeepsTheStore) {
    struct Case {
        const char* label;
        std::string map;
        std::vector<std::string> said;
    };
    const Case cases[] = {
        {"an unknown class", kBrokenLevel, {"object 7"}},
        {"a cell nested 200000 deep",
         deepCellLevel().text,
         {deepCellLevel().said, "nested deeper than 256 levels"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove_all(dir_);
        const fs::path content = dir_ / "content";
        // The content folder holds this one map and nothing else.
        writeFile(content / "levels" / "level_01.tmj", c.map);
        RunResult r = runGame("--headless --seconds 5 --scene 'Level 1' --set Coin=7 " + dataDir() +
                              " --content-dir '" + content.string() + "'");
        // Cut to 2000 characters so that output about a huge level cannot flood the test report.
        EXPECT_EQ(r.exitCode, Launcher::kExitSceneRefused) << r.out.substr(0, 2000);
        EXPECT_NE(r.out.find("scene 'Level 1' cannot be built"), std::string::npos) << r.out;
        for (const std::string& fragment : c.said)
            EXPECT_NE(r.out.find(fragment), std::string::npos) << r.out.substr(0, 2000);
        // A second launch reads the store back, so Coin must have reached the disk before the
        // first one quit.
        RunResult after = runGame(dataDir() + " --print-settings");
        EXPECT_EQ(nlohmann::json::parse(after.out)["Coin"], 7) << after.out;
    }
}

// Read at every launch, so any of them, damaged, would lock the player out for good: each is
// logged and ignored, the game plays, and the damaged value stays where it was.
TEST_F(LauncherTest, ADamagedStoredValueOrRemoteConfigurationNeverStopsTheGame) {
    struct Case {
        const char* label;
        // Spoils the data folder before the game is launched on it.
        std::function<void(const fs::path& data)> damage;
        std::string logged;
    };
    // Makes a damage step that stores one text setting. The inner lambda copies key and value
    // because it runs after this call has returned; key is only a pointer, so it must be a string
    // literal or something else that lives as long.
    const auto stored = [](const char* key, std::string value) {
        return [=](const fs::path& data) {
            auto store = engine::SettingsStore::open(data / "settings.db");
            store->setString(key, value);
            // The value has to be in the file before the game opens it.
            store->flush();
        };
    };
    // The columns follow from the depth limit of 256. In the remote configuration the object is
    // level 1 and the first bracket, at column 15, is level 2, so level 257 is at 15 + 255 = 270.
    // The bindings start at column 10, which gives 265. "Spacd" is "Space" with the lowest bit of
    // its last letter flipped: the JSON stays valid, and only the lookup of the key name can catch
    // it.
    const Case cases[] = {
        {"remote configuration nested 200000 deep",
         [](const fs::path& data) {
             writeFile(data / "remote_config.json", "{\"COIN_ITEM\": " + nested(200000) + "}");
         },
         "remote_config.json:1:270: nested deeper than 256 levels"},
        {"key bindings nested 200000 deep",
         stored("input.bindings", "{\"keys\": " + nested(200000) + "}"),
         "stored setting input.bindings:1:265: nested deeper than 256 levels"},
        {"key bindings with one bit flipped",
         stored("input.bindings", R"({"keys": {"jump": ["Spacd"]}})"),
         "stored setting input.bindings: keys.jump[0]: unknown key \"Spacd\""},
        {"a skin the table lacks",
         [](const fs::path& data) {
             auto store = engine::SettingsStore::open(data / "settings.db");
             store->setInt("currentSkin", 9999);
             store->flush();
         },
         "no skin 9999 in the skin table; wearing skin 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        c.damage(dir_);
        // Taken through the game itself after the damage, so the comparison at the end shows that
        // playing neither repaired, dropped nor added a setting.
        const std::string before = runGame(dataDir() + " --print-settings").out;
        const RunResult r =
            runGame(dataDir() + " --headless --seconds 3 --scene 'Level 1' --probe-at 2");
        EXPECT_EQ(r.exitCode, 0) << r.out.substr(0, 2000);
        EXPECT_NE(r.out.find(c.logged), std::string::npos) << r.out.substr(0, 2000);
        // Matches the probe's JSON as text, so it relies on "dead" being the first key of the
        // figure.
        EXPECT_NE(r.out.find("\"figure\":{\"dead\":false"), std::string::npos)
            << "the level plays\n"
            << r.out.substr(0, 2000);
        EXPECT_EQ(runGame(dataDir() + " --print-settings").out, before) << "nothing lost";
    }
}

TEST_F(LauncherTest, PrintSettingsPrintsTextThatIsNotUtf8AndNamesItsKey) {
    {
        fs::create_directories(dir_);
        auto store = engine::SettingsStore::open(dir_ / "settings.db");
        // The bytes ff and fe never occur in UTF-8, so each is replaced on its own and the name
        // ends in two replacement characters.
        store->setString("name", "Ann\xff\xfe");
        // c3 opens a two-byte character, but the k after it cannot continue one. Only c3 is
        // replaced and the k is kept.
        store->setString("bad\xc3key", "ok");
        store->setInt("Coin", 5);
        store->flush();
    }
    const RunResult r = runGame(dataDir() + " --print-settings");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    // The warnings are on their own lines; the settings are the one line of JSON.
    const std::size_t at = r.out.find("\n{");
    ASSERT_NE(at, std::string::npos) << r.out;
    const auto printed = nlohmann::json::parse(r.out.substr(at + 1));
    EXPECT_EQ(printed["Coin"], 5);
    EXPECT_EQ(printed["name"], "Ann\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(printed["bad\xEF\xBF\xBDkey"], "ok");
    EXPECT_NE(r.out.find("stored setting \"name\": the text is not UTF-8"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("stored setting \"bad\xEF\xBF\xBDkey\": the key is not UTF-8"),
              std::string::npos)
        << r.out;
}

// No content means no game: a clear error and code 3, never an empty game that exits 0.
TEST_F(LauncherTest, AMissingOrEmptyContentFolderIsRefusedWithCodeThree) {
    const fs::path empty = dir_ / "empty";
    fs::create_directories(empty);
    const fs::path file = dir_ / "file";
    writeFile(file, "not a folder");
    struct Row {
        fs::path content;
        const char* mode;
        const char* says;
    };
    // Missing, empty and not a folder each need their own wording, and the last row shows that
    // --validate-content refuses an empty folder too instead of reporting zero errors.
    for (const Row& row : {Row{dir_ / "missing", "--headless --seconds 1", "does not exist"},
                           Row{empty, "--headless --seconds 1", "is empty"},
                           Row{file, "--headless --seconds 1", "is not a folder"},
                           Row{empty, "--validate-content", "is empty"}}) {
        SCOPED_TRACE(row.content.string() + " " + row.mode);
        const RunResult r = runGame(std::string(row.mode) + " " + dataDir() + " --content-dir '" +
                                    row.content.string() + "'");
        EXPECT_EQ(r.exitCode, Launcher::kExitNoContent) << r.out;
        EXPECT_NE(r.out.find(row.content.string()), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(row.says), std::string::npos) << r.out;
    }
}

// Runs in this process and changes its environment, which later tests and the games they launch
// would inherit, so XDG_DATA_HOME is put back at the end.
TEST(LauncherPathsTest, DataDirFollowsXdgOnlyWhenAbsolute) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied at once, because the setenv calls below may invalidate the pointer that getenv
    // returned.
    std::string saved = oldXdg ? oldXdg : "";
    // Makes sure HOME exists, since building a string from a null pointer on the next line would
    // be undefined.
    setenv("HOME", std::getenv("HOME") ? std::getenv("HOME") : "/root", 1);
    std::string home = std::getenv("HOME");
    setenv("XDG_DATA_HOME", "/x/data", 1);
    EXPECT_EQ(Launcher::defaultDataDir(), fs::path("/x/data/inkstride"));
    setenv("XDG_DATA_HOME", "relative/data", 1);
    EXPECT_EQ(Launcher::defaultDataDir(), fs::path(home) / ".local/share/inkstride");
    // Set but empty counts the same as a relative path: the folder under HOME is used.
    setenv("XDG_DATA_HOME", "", 1);
    EXPECT_EQ(Launcher::defaultDataDir(), fs::path(home) / ".local/share/inkstride");
    // A variable that was unset is removed again, not left empty, so both former states come back
    // as they were.
    if (oldXdg) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

}  // namespace
}  // namespace app
