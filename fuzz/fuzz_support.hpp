#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/util/log.hpp"

namespace fuzz {

// The loaders log every refusal; at thousands of inputs a second that is only noise.
// INK_FUZZ_LOG=1 keeps it, to see why one input (run as the only argument) is refused.
inline void quietLog() {
    static const bool keep = std::getenv("INK_FUZZ_LOG") != nullptr;
    if (keep)
        return;
    engine::Log::setStderr(false);
    engine::Log::setLevel(engine::LogLevel::Off);
}

// A refusal is a normal outcome; shown only with INK_FUZZ_LOG set.
inline void refused(const std::exception& e) {
    static const bool show = std::getenv("INK_FUZZ_LOG") != nullptr;
    if (show)
        std::fprintf(stderr, "refused: %s\n", e.what());
}

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A folder of this process's own, removed when it exits.
inline const std::filesystem::path& tempDir() {
    struct Dir {
        std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("inkstride_fuzz_" + std::to_string(::getpid()));
        Dir() { std::filesystem::create_directories(path); }
        ~Dir() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Dir dir;
    return dir.path;
}

// A file in tempDir() for the loaders that read a path; rewritten for each input.
inline std::filesystem::path tempFile(std::string_view name) {
    return tempDir() / name;
}

inline void writeFile(const std::filesystem::path& path, const std::uint8_t* data,
                      std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace fuzz
