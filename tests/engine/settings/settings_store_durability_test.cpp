#include "engine/settings/settings_store.hpp"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "engine/util/log.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 4> kKeys = {"a", "b", "c", "d"};

// Runs in the forked child until it is killed: every flush stores one generation in all keys,
// and only once flush() has returned does the parent hear of it.
[[noreturn]] void writeGenerations(const fs::path& path, int ackFd) {
    try {
        auto store = SettingsStore::open(path);
        for (int g = store->getInt("gen") + 1;; ++g) {
            for (const char* key : kKeys)
                store->setInt(key, g);
            store->setInt("gen", g);
            store->flush();
            const std::int64_t acked = g;
            if (write(ackFd, &acked, sizeof acked) != sizeof acked)
                _exit(2);
        }
    } catch (...) {
        _exit(1);
    }
}

// The highest generation the child acknowledged; each write is one 8-byte record, well under
// PIPE_BUF, so records are never split.
std::int64_t lastAcknowledged(int readFd, std::int64_t previous) {
    std::int64_t last = previous;
    std::int64_t value = 0;
    ssize_t n = 0;
    while ((n = read(readFd, &value, sizeof value)) == sizeof value)
        last = value;
    EXPECT_EQ(n, 0) << "partial acknowledgement record";
    return last;
}

TEST(SettingsStoreDurabilityTest, KilledWriterNeverLosesOrTearsAFlush) {
    Log::setStderr(false);
    std::string pattern = (fs::temp_directory_path() / "ink-durability-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    const fs::path path = dir / "settings.db";

    constexpr int kRounds = 300;
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> pauseMicros(0, 20000);
    std::int64_t acknowledged = 0;

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            close(fds[0]);
            writeGenerations(path, fds[1]);
        }
        close(fds[1]);
        // Half the kills land anywhere, opening included; the rest wait for the first flush so
        // that the flush loop is always hit, however slow the machine.
        if (round % 2 == 1) {
            std::int64_t first = 0;
            ASSERT_EQ(read(fds[0], &first, sizeof first), static_cast<ssize_t>(sizeof first));
            acknowledged = first;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(pauseMicros(rng)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer exited early with " << WEXITSTATUS(status);

        acknowledged = lastAcknowledged(fds[0], acknowledged);
        close(fds[0]);

        auto store = SettingsStore::open(path);
        ASSERT_FALSE(store->openReport().recovered) << store->openReport().movedAside;
        const int gen = store->getInt("gen");
        ASSERT_GE(gen, acknowledged) << "a flushed write was lost";
        for (const char* key : kKeys)
            ASSERT_EQ(store->getInt(key), gen) << "torn flush at " << key;
    }
    Log::setStderr(true);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace engine
