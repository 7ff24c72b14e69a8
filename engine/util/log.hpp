#pragma once

#include <fmt/format.h>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

// Parses "debug", "info", "warning", "error" or "off"; false on anything else.
bool parseLogLevel(std::string_view text, LogLevel& out);
std::string_view logLevelName(LogLevel level);

// Process-wide, thread-safe log. Lines keep arrival order. Plain text lines go to stderr and,
// once a file is opened, to that file (rotated at 1 MB, the previous one kept with ".1").
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void setLevel(LogLevel level);
    static LogLevel level();
    static bool enabled(LogLevel level) { return level >= Log::level(); }

    // Opens (appends to) the log file; rotation happens when it passes maxBytes.
    static bool openFile(const std::filesystem::path& path, std::uintmax_t maxBytes = 1024 * 1024);
    static void closeFile();
    static void setStderr(bool on);

    static void write(LogLevel level, std::string_view message);

    static void debug(std::string_view m) { write(LogLevel::Debug, m); }
    static void info(std::string_view m) { write(LogLevel::Info, m); }
    static void warning(std::string_view m) { write(LogLevel::Warning, m); }
    static void error(std::string_view m) { write(LogLevel::Error, m); }

    template <class... A>
    static void info(fmt::format_string<A...> f, A&&... a) {
        if (enabled(LogLevel::Info))
            write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void warning(fmt::format_string<A...> f, A&&... a) {
        if (enabled(LogLevel::Warning))
            write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void error(fmt::format_string<A...> f, A&&... a) {
        if (enabled(LogLevel::Error))
            write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void debug(fmt::format_string<A...> f, A&&... a) {
        if (enabled(LogLevel::Debug))
            write(LogLevel::Debug, fmt::format(f, std::forward<A>(a)...));
    }

    // Extra sinks (tests, the on-screen console). Returns an id for removeSink.
    static int addSink(Sink sink);
    static void removeSink(int id);
};

}  // namespace engine
