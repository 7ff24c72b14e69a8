#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "services/analytics/config_value.hpp"
#include "services/analytics/service_timeline.hpp"
#include "services/analytics/task.hpp"

namespace engine {
class MainThreadQueue;
}

namespace services {

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Unspecified, Throttled, Error };

// How the next fetches end.
enum class FetchOutcome { Success, Throttled, Error, Pending, Cancelled, Faulted };
const char* fetchOutcomeName(FetchOutcome outcome);
bool parseFetchOutcome(std::string_view text, FetchOutcome& out);

struct RemoteConfigSimulation {
    double latency = 0.5;  // seconds for every call to answer
    FetchOutcome outcome = FetchOutcome::Success;
    double throttleSeconds = 3600.0;
};

struct ConfigInfo {
    using TimePoint = std::chrono::system_clock::time_point;
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Unspecified;
    TimePoint throttledEndTime{};
    TimePoint fetchTime{};
};

// A remote key-value store backed by a local JSON object file (DATA/remote_config.json).
// Fetched values wait until activated; nothing is kept between runs.
class RemoteConfig {
public:
    RemoteConfig(std::filesystem::path valuesFile, RemoteConfigSimulation simulation,
                 engine::MainThreadQueue& mainLoop);

    Task<> setDefaultsAsync(std::map<std::string, std::string> defaults);
    // A damaged file fails the fetch (the error names the file and the place); without a file
    // the fetch succeeds with no values.
    Task<> fetchAsync();
    Task<bool> fetchAndActivateAsync();
    // True when the activated values differ from the active ones.
    Task<bool> activateAsync();

    ConfigInfo info() const { return info_; }
    // Active values over defaults.
    std::map<std::string, ConfigValue> allValues() const;
    ConfigValue getValue(std::string_view key) const;

    void advance(double seconds) { timeline_.advance(seconds); }
    RemoteConfigSimulation& simulation() { return sim_; }
    const std::filesystem::path& valuesFile() const { return file_; }

private:
    // Reads the file into fetched_ per the outcome; returns the error text, empty on success.
    std::string fetchNow(FetchOutcome& outcome);
    bool activateNow();
    // Fetches after the simulated latency; a cancelled or failed fetch ends the task, a good
    // one is handed to finish(source) to complete it.
    template <class T, class Finish>
    Task<T> fetchThen(Finish finish);

    std::filesystem::path file_;
    RemoteConfigSimulation sim_;
    engine::MainThreadQueue& queue_;
    ServiceTimeline timeline_;
    ConfigInfo info_;
    std::map<std::string, std::string> defaults_;
    std::map<std::string, ConfigValue> fetched_;
    bool hasFetched_ = false;
    std::map<std::string, ConfigValue> active_;
};

}  // namespace services
