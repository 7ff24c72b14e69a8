/*
 * Turns events into JSON lines appended to a local file, and answers a dependency check after a
 * simulated delay. The shorter logEvent forms wrap their arguments into a parameter list and end
 * in the vector form, the one place that builds and writes a line. The enabled flag, the stream
 * and the failure flag share one mutex. Collection starts off, so nothing is recorded until
 * setAnalyticsCollectionEnabled(true).
 */
#include "services/analytics/analytics_service.hpp"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/util/clock.hpp"
#include "engine/util/log.hpp"

namespace services {

namespace {

// Naming and parsing both walk this table, so a status without a row here prints as "?" and cannot
// be parsed.
constexpr std::pair<DependencyStatus, const char*> kStatusNames[] = {
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
    {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
    {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
    {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
    {DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
    {DependencyStatus::UnavailableUpdateRequired, "UnavailableUpdateRequired"},
    {DependencyStatus::UnavailableOther, "UnavailableOther"},
};

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return out;
}

std::string isoUtcNow() {
    using namespace std::chrono;
    const auto now = engine::wallClock().now();
    // Rounding down keeps the remainder within 0 to 999 ms: 12:00:00.045 splits into 12:00:00 and
    // 45, printed as ".045Z".
    const auto secs = floor<seconds>(now);
    const auto ms = duration_cast<milliseconds>(now - secs).count();
    return fmt::format("{:%Y-%m-%dT%H:%M:%S}.{:03}Z", secs, ms);
}

}  // namespace

const char* dependencyStatusName(DependencyStatus status) {
    for (const auto& [s, name] : kStatusNames) {
        if (s == status)
            return name;
    }
    return "?";
}

bool parseDependencyStatus(std::string_view text, DependencyStatus& out) {
    const std::string t = lower(text);
    for (const auto& [s, name] : kStatusNames) {
        std::string full = lower(name);
        // "unavailable" has 11 characters, so "unavailablemissing" also answers to "missing".
        // "available" lacks that prefix and keeps its full name.
        std::string shortName = full.rfind("unavailable", 0) == 0 ? full.substr(11) : full;
        if (t == full || t == shortName) {
            out = s;
            return true;
        }
    }
    return false;
}

AnalyticsService::AnalyticsService(std::filesystem::path eventsFile, AnalyticsSimulation simulation,
                                   engine::MainThreadQueue& mainLoop)
    : file_(std::move(eventsFile)), sim_(simulation), queue_(mainLoop) {}

Task<DependencyStatus> AnalyticsService::checkAndFixDependenciesAsync() {
    Task<DependencyStatus>::Source source(queue_);
    // The latency is read now, but the status only when the delay ends, so a change through
    // simulation() in between decides the answer.
    timeline_.after(sim_.dependencyLatency,
                    [this, source]() mutable { source.complete(sim_.dependencies); });
    return source.task();
}

void AnalyticsService::setAnalyticsCollectionEnabled(bool enabled) {
    std::lock_guard lock(mutex_);
    enabled_ = enabled;
}

bool AnalyticsService::collectionEnabled() const {
    std::lock_guard lock(mutex_);
    return enabled_;
}

void AnalyticsService::logEvent(std::string_view name) {
    logEvent(name, std::vector<EventParameter>{});
}

void AnalyticsService::logEvent(std::string_view name, std::string_view parameter,
                                std::int64_t value) {
    logEvent(name, {EventParameter{std::string(parameter), value}});
}

void AnalyticsService::logEvent(std::string_view name, std::string_view parameter,
                                std::string_view value) {
    logEvent(name, {EventParameter{std::string(parameter), std::string(value)}});
}

void AnalyticsService::logEvent(std::string_view name,
                                const std::vector<EventParameter>& parameters) {
    // An explicit object makes an event without parameters write {} rather than null. A name given
    // twice keeps its last value.
    nlohmann::json params = nlohmann::json::object();
    for (const auto& p : parameters)
        std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    // Built before the lock to keep the locked part short, so lines from two threads can land
    // slightly out of time order.
    const nlohmann::json line = {{"time", isoUtcNow()}, {"name", name}, {"params", params}};

    std::lock_guard lock(mutex_);
    if (!enabled_)
        return;
    // The file is opened by the first event that passes the enabled check, and append mode keeps
    // the lines of earlier runs.
    if (!out_.is_open() && !writeFailed_) {
        std::error_code ec;
        if (file_.has_parent_path())
            std::filesystem::create_directories(file_.parent_path(), ec);
        out_.open(file_, std::ios::app | std::ios::binary);
        if (!out_) {
            writeFailed_ = true;
            engine::Log::error("{}: cannot open the analytics log; events are dropped",
                               file_.string());
        }
    }
    if (writeFailed_)
        return;
    // Indent -1 keeps the event on one line, and the replace handler substitutes invalid UTF-8
    // where dump would otherwise throw.
    out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out_.flush();
    if (!out_) {
        // Nothing here resets this flag, so the error is logged once and later events return
        // early.
        writeFailed_ = true;
        engine::Log::error("{}: writing the analytics log failed; events are dropped",
                           file_.string());
    }
}

}  // namespace services
