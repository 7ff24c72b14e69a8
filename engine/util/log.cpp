/*
 * Filters a message by level, then, under one mutex, writes it to the log file, to stderr and to
 * the registered sinks, in that order. Settings, open file and sinks share one state object: the
 * level is atomic so filtering needs no lock, and the rest is touched only with the mutex held.
 * Helpers whose names end in Locked expect the caller to hold it already. A file that would
 * outgrow its limit is rotated before the line is written, so a line stays whole in one file.
 */
#include "engine/util/log.hpp"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::atomic<LogLevel> level{LogLevel::Info};
    bool toStderr = true;
    // Null while no file is open; filePath is empty then too.
    std::FILE* file = nullptr;
    std::filesystem::path filePath;
    std::uintmax_t maxBytes = 0;
    // Counted by hand on each write, so the size check needs no file query.
    std::uintmax_t fileBytes = 0;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextSinkId = 1;
};

// Never destroyed: threads and static destructors may still log during shutdown.
LogState& state() {
    static LogState* s = new LogState();
    return *s;
}

// A sink that logs would otherwise wait on the mutex its own thread holds.
thread_local bool tInsideWrite = false;

std::string timestampNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const auto secs = floor<seconds>(now);
    // Since floor rounds towards the past, the remainder stays within 0 to 999: 45 ms is printed
    // as .045.
    const auto millis = duration_cast<milliseconds>(now - secs).count();
    const std::time_t t = system_clock::to_time_t(secs);
    std::tm local{};
    localtime_r(&t, &local);
    char buf[32];
    const std::size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
    return fmt::format("{}.{:03}", std::string_view(buf, n), millis);
}

void closeFileLocked(LogState& s) {
    if (s.file != nullptr) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    s.filePath.clear();
    s.fileBytes = 0;
}

// Keeps exactly one previous file; losing older history is the price of a bounded disk use.
void rotateLocked(LogState& s) {
    // Needs an open file; write checks for one before it calls this.
    std::fclose(s.file);
    s.file = nullptr;
    std::filesystem::path previous = s.filePath;
    previous += ".1";
    std::error_code ec;
    std::filesystem::rename(s.filePath, previous, ec);
    // After a failed rename the old lines are still at this path, so it is opened for append
    // instead of being truncated. The real size is read back below, which makes the next write try
    // the rotation again.
    s.file = std::fopen(s.filePath.c_str(), ec ? "a" : "w");
    s.fileBytes = 0;
    if (s.file != nullptr && ec) {
        std::fseek(s.file, 0, SEEK_END);
        s.fileBytes = static_cast<std::uintmax_t>(std::max(0L, std::ftell(s.file)));
    }
    if (s.file == nullptr)
        s.filePath.clear();
}

}  // namespace

bool parseLogLevel(std::string_view text, LogLevel& out) {
    static constexpr std::pair<std::string_view, LogLevel> kNames[] = {
        {"debug", LogLevel::Debug}, {"info", LogLevel::Info}, {"warning", LogLevel::Warning},
        {"error", LogLevel::Error}, {"off", LogLevel::Off},
    };
    for (const auto& [name, level] : kNames) {
        // The four-iterator form also compares lengths, so "warn" does not match "warning". Only
        // the input is lowered, which is enough because the table is lower case: "ERROR" is
        // accepted.
        const bool same = std::equal(
            name.begin(), name.end(), text.begin(), text.end(),
            [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
        if (same) {
            out = level;
            return true;
        }
    }
    return false;
}

std::string_view logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Off:
            return "off";
    }
    return "unknown";
}

void Log::setLevel(LogLevel level) {
    state().level.store(level, std::memory_order_relaxed);
}

LogLevel Log::level() {
    return state().level.load(std::memory_order_relaxed);
}

bool Log::openFile(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // Closed before the new file is tried, so a failed open leaves file logging off instead of
    // carrying on in the old file.
    closeFileLocked(s);
    std::error_code ec;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ec);
    s.file = std::fopen(path.c_str(), "a");
    if (s.file == nullptr)
        return false;
    // Existing content counts towards the limit: 900 bytes already there and a limit of 1000 leave
    // room for 100 more.
    std::fseek(s.file, 0, SEEK_END);
    s.fileBytes = static_cast<std::uintmax_t>(std::max(0L, std::ftell(s.file)));
    s.filePath = path;
    s.maxBytes = maxBytes;
    return true;
}

void Log::closeFile() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    closeFileLocked(s);
}

void Log::setStderr(bool on) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.toStderr = on;
}

void Log::write(LogLevel level, std::string_view message) {
    // Off is a threshold, not a message level; without the first test it would pass enabled(),
    // since Off >= Off.
    if (level >= LogLevel::Off || !enabled(level) || tInsideWrite)
        return;
    LogState& s = state();
    const std::string_view name = logLevelName(level);

    std::lock_guard lock(s.mutex);
    // Declared after the lock, so the flag is cleared before the mutex is released, also when
    // formatting throws.
    struct Reentry {
        Reentry() { tInsideWrite = true; }
        ~Reentry() { tInsideWrite = false; }
    } reentry;
    if (s.file != nullptr) {
        const std::string line = fmt::format("{} [{}] {}\n", timestampNow(), name, message);
        // With a limit of 1000, 990 bytes written and a 20-byte line, the file rotates first. An
        // empty file takes a line of any length, since rotating it would gain nothing.
        if (s.fileBytes > 0 && s.fileBytes + line.size() > s.maxBytes)
            rotateLocked(s);
        if (s.file != nullptr) {
            std::fwrite(line.data(), 1, line.size(), s.file);
            // Flushed per line so the tail survives a crash.
            std::fflush(s.file);
            s.fileBytes += line.size();
        }
    }
    // After the file: a line seen on stderr is already on disk, even if the process dies next.
    if (s.toStderr) {
        const std::string line = fmt::format("[{}] {}\n", name, message);
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    // Sinks run with the mutex held, so once removeSink returns, no other thread is still inside
    // the removed sink.
    for (const auto& [id, sink] : s.sinks) {
        try {
            sink(level, message);
        } catch (...) {
            // A failing sink must not take down the caller or starve the other sinks.
        }
    }
}

int Log::addSink(Sink sink) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    const int id = s.nextSinkId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::removeSink(int id) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine
