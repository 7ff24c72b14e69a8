/*
 * Records log lines in memory so that tests can count them by level and text. The constructor
 * registers a sink that appends to the list and the destructor removes it; one mutex guards the
 * list against logging from other threads.
 */
#pragma once

#include <algorithm>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/util/log.hpp"

namespace engine::test {

// Collects log lines for as long as it lives.
class LogCapture {
public:
    LogCapture() {
        id_ = Log::addSink([this](LogLevel level, std::string_view message) {
            std::lock_guard lock(mutex_);
            lines_.emplace_back(level, std::string(message));
        });
    }
    // Runs before the members are destroyed, so the sink is gone before the list and mutex it
    // uses.
    ~LogCapture() { Log::removeSink(id_); }
    // The sink holds this object's address, which a copy would not share.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Lines at `level` that contain `fragment`.
    int count(LogLevel level, std::string_view fragment = {}) const {
        std::lock_guard lock(mutex_);
        return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const auto& l) {
            // An empty fragment is found in every line, so the default counts the whole level.
            return l.first == level && l.second.find(fragment) != std::string::npos;
        }));
    }
    int errors(std::string_view fragment = {}) const { return count(LogLevel::Error, fragment); }
    void clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<LogLevel, std::string>> lines_;
    int id_ = 0;
};

}  // namespace engine::test
