// A sanitizer report must never read as one of the game's own exit codes: scripts and tests
// judge runs by the code alone.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "app/launcher.hpp"
#include "tests/app/run_game.hpp"

namespace app {
namespace {

using test::kSanitizerExitCode;
using test::runGame;

TEST(SanitizerExitTest, TheCodeIsNoneOfTheGamesOwn) {
    for (const int own :
         {0, 1, 2, Launcher::kExitSceneRefused, Launcher::kExitNoContent, Launcher::kExitNoDisplay})
        EXPECT_NE(kSanitizerExitCode, own);
}

#if defined(__SANITIZE_ADDRESS__)
volatile double gHuge = 2.4e12;
volatile int gTop = 2147483647;

// Each kind of report the sanitizer build stops on, in a binary started without options.
TEST(SanitizerExitTest, ReportsExitWithTheirOwnCode) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(static_cast<int>(gHuge) & 1), testing::ExitedWithCode(kSanitizerExitCode),
                "outside the range of representable values");
    EXPECT_EXIT(std::exit((gTop + 1) & 1), testing::ExitedWithCode(kSanitizerExitCode),
                "signed integer overflow");
    EXPECT_EXIT(
        {
            int* p = new int[2];
            p[gTop & 2] = 1;
            delete[] p;
        },
        testing::ExitedWithCode(kSanitizerExitCode), "heap-buffer-overflow");
}
#endif

// Runs with INKSTRIDE_BINARY naming a stand-in, restoring what was there.
class StandIn {
public:
    explicit StandIn(const std::string& binary) {
        if (const char* was = std::getenv("INKSTRIDE_BINARY"))
            was_ = was;
        setenv("INKSTRIDE_BINARY", binary.c_str(), 1);
    }
    ~StandIn() {
        if (was_)
            setenv("INKSTRIDE_BINARY", was_->c_str(), 1);
        else
            unsetenv("INKSTRIDE_BINARY");
    }

private:
    std::optional<std::string> was_;
};

TEST(SanitizerExitTest, AGameRunEndingOnAReportFailsTheTestWhateverItExpects) {
    const StandIn shell("/bin/sh");
    EXPECT_NONFATAL_FAILURE(runGame("-c 'exit " + std::to_string(kSanitizerExitCode) + "'"),
                            "stopped on a sanitizer report");
    // Any other code is the caller's to judge.
    EXPECT_EQ(runGame("-c 'exit 1'").exitCode, 1);
}

}  // namespace
}  // namespace app
