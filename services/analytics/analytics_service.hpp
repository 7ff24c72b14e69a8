#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "services/analytics/service_timeline.hpp"
#include "services/analytics/task.hpp"

namespace engine {
class MainThreadQueue;
}

namespace services {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdateRequired,
    UnavailableOther,
};
const char* dependencyStatusName(DependencyStatus status);
// Takes the names dependencyStatusName gives ("Available", "UnavailableMissing", ...) and the
// short lower-case forms ("available", "missing", ...).
bool parseDependencyStatus(std::string_view text, DependencyStatus& out);

struct AnalyticsSimulation {
    double dependencyLatency = 0.2;
    DependencyStatus dependencies = DependencyStatus::Available;
};

struct EventParameter {
    std::string name;
    std::variant<std::int64_t, double, std::string> value;
};

// The analytics stand-in: events go as JSON lines to a local file, one per event, flushed as
// they come: {"time": "2024-05-10T12:00:00.000Z", "name": "Lv_1_S", "params": {...}}.
// Names and parameters go through unchanged. Events while collection is off are dropped.
class AnalyticsService {
public:
    AnalyticsService(std::filesystem::path eventsFile, AnalyticsSimulation simulation,
                     engine::MainThreadQueue& mainLoop);

    Task<DependencyStatus> checkAndFixDependenciesAsync();
    void setAnalyticsCollectionEnabled(bool enabled);
    bool collectionEnabled() const;

    // Any thread.
    void logEvent(std::string_view name);
    void logEvent(std::string_view name, std::string_view parameter, std::int64_t value);
    void logEvent(std::string_view name, std::string_view parameter, std::string_view value);
    void logEvent(std::string_view name, const std::vector<EventParameter>& parameters);

    void advance(double seconds) { timeline_.advance(seconds); }
    const std::filesystem::path& eventsFile() const { return file_; }
    AnalyticsSimulation& simulation() { return sim_; }

private:
    std::filesystem::path file_;
    AnalyticsSimulation sim_;
    engine::MainThreadQueue& queue_;
    ServiceTimeline timeline_;
    mutable std::mutex mutex_;
    bool enabled_ = false;
    bool writeFailed_ = false;
    std::ofstream out_;
};

}  // namespace services
