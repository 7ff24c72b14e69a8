#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace app::test {

struct RunResult {
    int exitCode = -1;
    std::string out;
};

// The game binary under test: the one built beside the tests, unless INKSTRIDE_BINARY names
// another (the release build's, so its replays and scenarios are played too).
inline std::string gameBinary() {
    const char* other = std::getenv("INKSTRIDE_BINARY");
    return other && *other ? other : INKSTRIDE_BINARY;
}

// The code a sanitizer report exits with (CMakeLists.txt); no test may take it for a refusal.
inline constexpr int kSanitizerExitCode = INK_SANITIZER_EXIT_CODE;

// Runs the game binary with arguments; stderr is folded into the output. A run that ends on a
// sanitizer report fails the calling test whatever exit code the test expects.
inline RunResult runGame(const std::string& args, const std::string& envPrefix = {}) {
    const std::string cmd = envPrefix + " '" + gameBinary() + "' " + args + " 2>&1";
    RunResult r;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe)
        return r;
    std::array<char, 4096> buf{};
    std::size_t n = 0;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0)
        r.out.append(buf.data(), n);
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (r.exitCode == kSanitizerExitCode)
        ADD_FAILURE() << "the game stopped on a sanitizer report: " << args << "\n" << r.out;
    return r;
}

}  // namespace app::test
