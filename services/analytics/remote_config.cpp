/*
 * Simulates a remote key-value store with three layers: defaults, fetched values and active
 * values. The asynchronous calls only put a closure on the timeline; the work runs when advance()
 * reaches its due time. A fetch fills fetched_, activation copies that to active_, and reads lay
 * active_ over the defaults. No lock guards these maps, so calls and reads belong on the thread
 * that runs advance().
 */
#include "services/analytics/remote_config.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/util/clock.hpp"
#include "engine/util/json_error.hpp"
#include "engine/util/json_reader.hpp"
#include "engine/util/log.hpp"

namespace services {

namespace {

constexpr std::pair<FetchOutcome, const char*> kOutcomeNames[] = {
    {FetchOutcome::Success, "success"},     {FetchOutcome::Throttled, "throttled"},
    {FetchOutcome::Error, "error"},         {FetchOutcome::Pending, "pending"},
    {FetchOutcome::Cancelled, "cancelled"}, {FetchOutcome::Faulted, "faulted"},
};

}  // namespace

const char* fetchOutcomeName(FetchOutcome outcome) {
    for (const auto& [o, name] : kOutcomeNames) {
        if (o == outcome)
            return name;
    }
    return "?";
}

// The match is exact and case-sensitive; on false, out keeps its earlier value.
bool parseFetchOutcome(std::string_view text, FetchOutcome& out) {
    for (const auto& [o, name] : kOutcomeNames) {
        if (text == name) {
            out = o;
            return true;
        }
    }
    return false;
}

RemoteConfig::RemoteConfig(std::filesystem::path valuesFile, RemoteConfigSimulation simulation,
                           engine::MainThreadQueue& mainLoop)
    : file_(std::move(valuesFile)), sim_(simulation), queue_(mainLoop) {}

Task<> RemoteConfig::setDefaultsAsync(std::map<std::string, std::string> defaults) {
    Task<>::Source source(queue_);
    timeline_.after(sim_.latency, [this, source, defaults = std::move(defaults)]() mutable {
        // Replaces the whole set rather than merging into it. Until the latency has passed, reads
        // still see the old defaults.
        defaults_ = std::move(defaults);
        source.complete({});
    });
    return source.task();
}

// The outcome starts as the simulated one, but a damaged file turns Success into Faulted.
std::string RemoteConfig::fetchNow(FetchOutcome& outcome) {
    const auto now = engine::wallClock().now();
    outcome = sim_.outcome;
    switch (outcome) {
        case FetchOutcome::Pending:
            info_.lastFetchStatus = LastFetchStatus::Pending;
            // No error text means fetchThen still completes the task; only the status in info_
            // tells that the fetch is pending.
            return {};
        case FetchOutcome::Throttled:
            info_.lastFetchStatus = LastFetchStatus::Failure;
            info_.lastFetchFailureReason = FetchFailureReason::Throttled;
            // The clock counts in whole ticks, so fractional seconds need the cast. With 3600.0 at
            // 12:00:00 the throttle ends at 13:00:00.
            info_.throttledEndTime =
                now + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                          std::chrono::duration<double>(sim_.throttleSeconds));
            return "fetch throttled";
        case FetchOutcome::Cancelled:
            info_.lastFetchStatus = LastFetchStatus::Failure;
            info_.lastFetchFailureReason = FetchFailureReason::Unspecified;
            return "fetch cancelled";
        case FetchOutcome::Error:
        case FetchOutcome::Faulted:
            info_.lastFetchStatus = LastFetchStatus::Failure;
            info_.lastFetchFailureReason = FetchFailureReason::Error;
            return "simulated fetch error";
        case FetchOutcome::Success:
            break;
    }
    std::error_code ec;
    std::string error;
    // The error-code form does not throw; a check that itself fails counts as no file.
    if (!std::filesystem::exists(file_, ec)) {
        // Nothing published: an ordinary fetch that brings no values.
        engine::Log::debug("{}: no remote configuration file; the fetch brings no values",
                           file_.string());
        // An empty result is still a fetch: activating it empties active_, and reads fall back to
        // the defaults.
        fetched_.clear();
        hasFetched_ = true;
    } else {
        try {
            const nlohmann::json root = engine::json::parseFile(file_);
            if (!root.is_object()) {
                error =
                    fmt::format("{}: top level: expected an object of key: value", file_.string());
            } else {
                // Cleared only once the file has parsed as an object, so a damaged file leaves the
                // previously fetched values in place.
                fetched_.clear();
                for (const auto& [key, value] : root.items())
                    fetched_[key] = ConfigValue::fromJson(value, ConfigValue::Source::Remote);
                hasFetched_ = true;
            }
        } catch (const engine::JsonError& e) {
            error = e.what();
        }
    }
    if (!error.empty()) {
        engine::Log::error("{}", error);
        outcome = FetchOutcome::Faulted;
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.lastFetchFailureReason = FetchFailureReason::Error;
        return error;
    }
    info_.lastFetchStatus = LastFetchStatus::Success;
    // Wipes the reason left by an earlier failure. The fetch time moves only on success.
    info_.lastFetchFailureReason = FetchFailureReason::Unspecified;
    info_.fetchTime = now;
    return {};
}

bool RemoteConfig::activateNow() {
    if (!hasFetched_)
        return false;
    // A fetch can be activated once; activating again without a new fetch reports false.
    hasFetched_ = false;
    const bool changed = [&] {
        // With equal sizes, finding each fetched key in active_ with the same text proves the maps
        // equal. For {a, b} against {a, c} the sizes match, but b is missing, so it counts as
        // changed.
        if (fetched_.size() != active_.size())
            return true;
        for (const auto& [k, v] : fetched_) {
            const auto it = active_.find(k);
            if (it == active_.end() || it->second.text() != v.text())
                return true;
        }
        return false;
    }();
    active_ = fetched_;
    return changed;
}

template <class T, class Finish>
Task<T> RemoteConfig::fetchThen(Finish finish) {
    typename Task<T>::Source source(queue_);
    // Set at the call, so info() shows Pending during the latency.
    info_.lastFetchStatus = LastFetchStatus::Pending;
    timeline_.after(sim_.latency, [this, source, finish]() mutable {
        FetchOutcome outcome = FetchOutcome::Success;
        const std::string error = fetchNow(outcome);
        // Cancelled must be tested first: it also returns an error text and would otherwise end as
        // a fault.
        if (outcome == FetchOutcome::Cancelled)
            source.cancel();
        else if (!error.empty())
            source.fault(error);
        else
            finish(source);
    });
    return source.task();
}

Task<> RemoteConfig::fetchAsync() {
    return fetchThen<std::monostate>([](Task<>::Source& source) { source.complete({}); });
}

Task<bool> RemoteConfig::fetchAndActivateAsync() {
    // Activation runs in the same timeline step as the fetch, and the task's result tells whether
    // the values changed.
    return fetchThen<bool>([this](Task<bool>::Source& source) { source.complete(activateNow()); });
}

Task<bool> RemoteConfig::activateAsync() {
    Task<bool>::Source source(queue_);
    timeline_.after(sim_.latency, [this, source]() mutable { source.complete(activateNow()); });
    return source.task();
}

std::map<std::string, ConfigValue> RemoteConfig::allValues() const {
    std::map<std::string, ConfigValue> out;
    for (const auto& [k, v] : defaults_)
        out[k] = ConfigValue(v, ConfigValue::Source::Default);
    // Active values go in last and win: a default of 1 and an active 2 under one key give 2,
    // marked Remote.
    for (const auto& [k, v] : active_)
        out[k] = v;
    return out;
}

ConfigValue RemoteConfig::getValue(std::string_view key) const {
    // The merged map is rebuilt on each call, so take allValues() once to read many keys. An
    // unknown key gives empty text marked Static.
    const auto all = allValues();
    const auto it = all.find(std::string(key));
    return it == all.end() ? ConfigValue() : it->second;
}

}  // namespace services
