/*
 * Checks the process-wide Log through its two outputs: a sink that copies messages into captured_,
 * and a log file read back line by line. Level, sinks and file are shared static state, so the
 * fixture adds its sink before each test and takes it away again, along with the open file. The
 * tests cover filtering, formatting, logging from inside a sink, file rotation and many threads
 * writing at once.
 */
#include "engine/util/log.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/engine/process_state_guard.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Lines come without their newline, and a file that cannot be opened gives an empty list.
std::vector<std::string> readLines(const fs::path& p) {
    std::ifstream in(p);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Keeps the messages out of the test output; the tests look at the sink and the file.
        Log::setStderr(false);
        std::string pattern = (fs::temp_directory_path() / "ink-log-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // The sink holds this, so it must be removed before the fixture goes. The message is only
        // a view and is copied to outlive the call.
        sink_ = Log::addSink([this](LogLevel level, std::string_view message) {
            captured_.emplace_back(level, std::string(message));
        });
    }

    void TearDown() override {
        // The sink goes first, then the file is closed, and only then is the folder that holds it
        // deleted.
        Log::removeSink(sink_);
        Log::closeFile();
        fs::remove_all(dir_);
    }

    test::ProcessStateGuard processState_;
    fs::path dir_;
    int sink_ = 0;
    // Has no lock of its own: the test with several threads relies on Log calling its sinks one at
    // a time.
    std::vector<std::pair<LogLevel, std::string>> captured_;
};

TEST_F(LogTest, LevelFiltersWhatReachesSinks) {
    struct Case {
        LogLevel threshold;
        std::vector<LogLevel> passed;
    };
    // A message passes when its level is at or above the threshold; Off lets nothing through,
    // errors included.
    const Case cases[] = {
        {LogLevel::Debug, {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error}},
        {LogLevel::Info, {LogLevel::Info, LogLevel::Warning, LogLevel::Error}},
        {LogLevel::Warning, {LogLevel::Warning, LogLevel::Error}},
        {LogLevel::Error, {LogLevel::Error}},
        {LogLevel::Off, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(logLevelName(c.threshold)));
        // All cases share one sink, so what the previous threshold let through must go.
        captured_.clear();
        Log::setLevel(c.threshold);
        Log::debug("d");
        Log::info("i {}", 1);
        Log::warning("w");
        Log::error("e {}", "x");
        std::vector<LogLevel> got;
        for (const auto& [level, message] : captured_)
            got.push_back(level);
        EXPECT_EQ(got, c.passed);
    }
}

TEST_F(LogTest, SinksReceiveFormattedMessagesInOrderUntilRemoved) {
    Log::info("loaded {} of {}", 3, 4);
    // Without arguments the text is not treated as a format, so braces in it are plain characters.
    Log::warning("plain {braces} stay");
    // TearDown removes the same id again, so removing an id that is gone must do no harm.
    Log::removeSink(sink_);
    Log::error("after removal");
    ASSERT_EQ(captured_.size(), 2u);
    EXPECT_EQ(captured_[0], std::make_pair(LogLevel::Info, std::string("loaded 3 of 4")));
    EXPECT_EQ(captured_[1], std::make_pair(LogLevel::Warning, std::string("plain {braces} stay")));
}

TEST_F(LogTest, SinkThatLogsDoesNotDeadlock) {
    const int id = Log::addSink([](LogLevel, std::string_view) { Log::error("from a sink"); });
    Log::info("outer");
    Log::removeSink(id);
    // Only the outer message arrives: what a sink logs is not passed on to the sinks, which also
    // stops it from calling itself without end.
    ASSERT_EQ(captured_.size(), 1u);
    EXPECT_EQ(captured_[0].second, "outer");
}

TEST_F(LogTest, ParsesAndNamesLevels) {
    const std::pair<std::string_view, LogLevel> names[] = {
        {"debug", LogLevel::Debug}, {"info", LogLevel::Info}, {"warning", LogLevel::Warning},
        {"error", LogLevel::Error}, {"off", LogLevel::Off},
    };
    for (const auto& [name, level] : names) {
        LogLevel parsed = LogLevel::Info;
        EXPECT_TRUE(parseLogLevel(name, parsed)) << name;
        EXPECT_EQ(parsed, level) << name;
        EXPECT_EQ(logLevelName(level), name);
    }
    // Names must match in full: a shortened name, a longer one and one with a trailing space are
    // refused, and the output keeps its value.
    for (std::string_view bad : {"", "inf", "infos", "verbose", "warn "}) {
        LogLevel untouched = LogLevel::Error;
        EXPECT_FALSE(parseLogLevel(bad, untouched)) << bad;
        EXPECT_EQ(untouched, LogLevel::Error) << bad;
    }
}

TEST_F(LogTest, FileLinesCarryLocalTimestampAndAppend) {
    const fs::path file = dir_ / "sub" / "game.log";
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "from last run\n";

    ASSERT_TRUE(Log::openFile(file));
    Log::info("hello");
    // No level is set in this test, so it counts on debug being below the starting threshold.
    Log::debug("filtered");
    Log::error("bad {}", 7);
    Log::closeFile();
    Log::info("after close");

    const auto lines = readLines(file);
    // The old line, the info and the error: opening appends, and neither the debug message nor the
    // one after closing is written.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "from last run");
    const std::regex stamp(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3} )");
    // The 24 characters are the 10 of the date, a space, the 12 of the time with milliseconds, and
    // a space.
    EXPECT_TRUE(std::regex_match(lines[1], std::regex(R"(.{24}\[info\] hello)"))) << lines[1];
    EXPECT_TRUE(std::regex_search(lines[1], stamp)) << lines[1];
    EXPECT_TRUE(std::regex_match(lines[2], std::regex(R"(.{24}\[error\] bad 7)"))) << lines[2];
}

TEST_F(LogTest, OpenFileFailsWhereNoFileCanBe) {
    // The path is a folder. The failure is reported by the result, and messages still reach the
    // sinks.
    EXPECT_FALSE(Log::openFile(dir_));
    Log::info("still fine");
    EXPECT_EQ(captured_.size(), 1u);
}

TEST_F(LogTest, RotatesBeforePassingMaxBytesKeepingOnePrevious) {
    const fs::path file = dir_ / "game.log";
    const fs::path previous = dir_ / "game.log.1";
    std::ofstream(previous) << "ancient\n";
    constexpr std::uintmax_t kMax = 200;
    // Timestamp (24) + "[info] " (7) + 9-char message + newline = 41 bytes a line.
    constexpr std::uintmax_t kLine = 41;
    ASSERT_TRUE(Log::openFile(file, kMax));

    for (int i = 0; i < 12; ++i)
        Log::info("line {:04}", i);
    Log::closeFile();

    const auto current = readLines(file);
    const auto older = readLines(previous);
    ASSERT_FALSE(older.empty());
    EXPECT_EQ(older.size(), kMax / kLine);
    EXPECT_LE(fs::file_size(file), kMax);
    EXPECT_LE(fs::file_size(previous), kMax);
    for (const auto& line : older)
        EXPECT_EQ(line.find("ancient"), std::string::npos);
    // The two files together end with the newest lines, in order.
    std::vector<std::string> tail = older;
    tail.insert(tail.end(), current.begin(), current.end());
    ASSERT_EQ(tail.back().substr(24), "[info] line 0011");
    // The number is padded to four digits, so comparing texts gives the order of the numbers;
    // substr(24) takes the timestamp off.
    for (std::size_t i = 1; i < tail.size(); ++i)
        EXPECT_LT(tail[i - 1].substr(24), tail[i].substr(24));
}

TEST_F(LogTest, ConcurrentWritersProduceWholeLinesInEachThreadsOrder) {
    const fs::path file = dir_ / "threads.log";
    // 4000 lines of about 90 bytes are far below 64 MiB, so no rotation takes lines out of this
    // file.
    ASSERT_TRUE(Log::openFile(file, std::uintmax_t{64} * 1024 * 1024));
    constexpr int kThreads = 8;
    constexpr int kLines = 500;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i)
                Log::info("thread {} line {} {}", t, i,
                          std::string(40, static_cast<char>('a' + t)));
        });
    }
    // All threads must be done before the file is closed and captured_ is read.
    for (auto& th : threads)
        th.join();
    Log::closeFile();

    // The back reference asks for 40 equal letters, so a line with another thread's text mixed in
    // does not match.
    const std::regex shape(R"(.{24}\[info\] thread (\d) line (\d+) ([a-h])\3{39})");
    const auto lines = readLines(file);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kLines));
    ASSERT_EQ(captured_.size(), lines.size());
    // Holds the line number expected next for each thread; a thread seen for the first time starts
    // at 0.
    std::map<int, int> next;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(lines[n], m, shape)) << lines[n];
        const int t = std::stoi(m[1]);
        EXPECT_EQ(std::stoi(m[2]), next[t]++);
        EXPECT_EQ(m[3].str()[0], 'a' + t);
        // Sinks see the same arrival order as the file.
        EXPECT_EQ(lines[n].substr(31), captured_[n].second);
    }
}

}  // namespace
}  // namespace engine
