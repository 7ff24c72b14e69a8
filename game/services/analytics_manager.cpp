/*
 * Brings up analytics, then remote configuration, and leaves the splash scene without waiting for
 * the remote values. Control passes through a chain of main-thread continuations: the dependency
 * check, setting defaults, the fetch, the activation, then writing the values over the static
 * tunables of Config and AdsManager. Continuations hold a Ref to the manager instead of a bare
 * pointer, because it can be destroyed while an answer is pending. The event methods share
 * analyticsInitialized, so what they are asked to send before start-up succeeds is dropped, not
 * queued.
 */
#include "game/services/analytics_manager.hpp"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <optional>
#include <vector>

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/util/log.hpp"
#include "engine/util/parse_number.hpp"
#include "game/data/config.hpp"
#include "game/services/ads_manager.hpp"
#include "game/services/service_hub.hpp"
#include "services/analytics/analytics_service.hpp"
#include "services/analytics/config_value.hpp"
#include "services/analytics/remote_config.hpp"

namespace game {

using engine::Log;

namespace {

// Indexed by the numeric value of RewardFor, so the order must match the enum: Revive is 3 and
// finds the fourth name. A member inserted in the enum but not here would shift the names sent for
// those after it.
constexpr std::string_view kRewardForNames[] = {
    "LiveItem", "MagnetItem",     "SkinItem",    "Revive",    "AddCoin",
    "AddLive",  "GetSkin",        "TrySkin",     "Spin",      "SpinMore",
    "Gifts",    "AddLastWinCoin", "DailyReward", "SkipLevel", "GiftsF5",
};

// Flooring to whole seconds keeps %S from printing a fraction. The system clock counts in UTC,
// which is what the literal Z declares.
std::string IsoUtc(std::chrono::system_clock::time_point t) {
    return fmt::format("{:%Y-%m-%dT%H:%M:%S}Z", std::chrono::floor<std::chrono::seconds>(t));
}

// A whole number stored in a 32-bit tunable keeps its low 32 bits.
int Low32(std::int64_t v) {
    // Going through unsigned types makes the cut plain modulo 2^32: 4294967301 becomes 5, and
    // 3000000000 becomes -1294967296.
    return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)));
}

// "5|12|30" -> 5, 12, 30. Every piece, empty ones too, must be a decimal 32-bit integer.
bool ParseList(const std::string& text, std::vector<int>& out) {
    // Collected apart from out, so a bad piece halfway through leaves the caller's list as it was.
    std::vector<int> result;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = text.find('|', start);
        // For "5|12|30" the start and length pairs are 0 and 1, 2 and 2, then 5 and 2, the last
        // one running to the end of the text.
        const std::string_view piece(text.data() + start,
                                     (bar == std::string::npos ? text.size() : bar) - start);
        const std::optional<int> v = engine::parseNumber<int>(piece);
        if (!v)
            return false;
        result.push_back(*v);
        if (bar == std::string::npos)
            break;
        // After a trailing bar this equals the text size, so the next piece is empty and "5|" is
        // refused as a whole.
        start = bar + 1;
    }
    out = std::move(result);
    return true;
}

// One row of the mapping table. Exactly one of the two pointers must be set: ApplyRemoteValues
// tests whole first and otherwise dereferences list without a check.
struct RemoteKey {
    const char* key;
    int* whole;              // a whole-number tunable, or
    std::vector<int>* list;  // a list tunable
};

}  // namespace

std::string_view AnalyticsManager::RewardForName(RewardFor rewardFor) {
    // A negative value turns into a huge index here, so it fails the same bounds test as one past
    // the end and yields "Unknown".
    const auto i = static_cast<std::size_t>(rewardFor);
    return i < std::size(kRewardForNames) ? kRewardForNames[i] : std::string_view("Unknown");
}

// --- single instance and start-up ----------------------------------------------------------

void AnalyticsManager::onCreate() {
    // A later manager gives way to the live one. duplicate_ makes its onFirstFrame do nothing,
    // should that still run before the object is gone.
    if (instance && instance != this) {
        duplicate_ = true;
        engine::GameObject::destroy(gameObject());
        return;
    }
    instance = this;
    // RouteOutOfSplash replaces the scene this object starts in, while remote configuration
    // answers may still be on their way to it.
    gameObject()->keepAcrossScenes();
}

void AnalyticsManager::onDestroy() {
    // A duplicate being destroyed must not clear the reference to the live manager.
    if (instance == this)
        instance.reset();
}

// Starts the dependency check. A missing service or a failed check still leads to
// RouteOutOfSplash, so the player isn't stuck on the splash scene; on success InitializeAnalytics
// makes that call.
void AnalyticsManager::onFirstFrame() {
    if (duplicate_)
        return;
    services::AnalyticsService* service = ServiceHub::analytics();
    if (!service) {
        Log::error("AnalyticsManager: no analytics service is installed; analytics stay off");
        RouteOutOfSplash();
        return;
    }
    engine::Ref<AnalyticsManager> self(this);
    service->checkAndFixDependenciesAsync().thenOnMain(
        [self](const services::Task<services::DependencyStatus>& task) {
            AnalyticsManager* m = self.tryGet();
            if (!m)
                return;
            // The result is read only from a completed task; a cancelled or faulted one counts as
            // UnavailableOther.
            const auto status =
                task.isCompleted() ? task.result() : services::DependencyStatus::UnavailableOther;
            if (status == services::DependencyStatus::Available) {
                m->InitializeAnalytics();
                return;
            }
            // Without analytics the game still has to start.
            Log::error("Could not resolve all analytics dependencies: {}; analytics stay off",
                       services::dependencyStatusName(status));
            m->RouteOutOfSplash();
        });
}

void AnalyticsManager::InitializeAnalytics() {
    Log::info("Enabling data collection.");
    if (services::AnalyticsService* service = ServiceHub::analytics())
        service->setAnalyticsCollectionEnabled(true);
    // From here on Sender hands out the service, so events can go out even if remote configuration
    // never answers.
    analyticsInitialized = true;
    InitRemoteConfig();
    RouteOutOfSplash();
}

void AnalyticsManager::RouteOutOfSplash() {
    engine::Application* app = engine::Application::tryCurrent();
    if (!app)
        return;
    engine::SceneManager& scenes = app->scenes();
    // Keeps a manager that starts in another scene from pulling the player out of it.
    if (scenes.activeSceneName() != "Splash")
        return;
    const int currentScene = Config::currentScene;
    // currentScene counts from zero while scene names count from one: 0 loads "Level 1", 3 loads
    // "Level 4", and 4 or more goes to "Main".
    if (currentScene < 4) {
        const std::string level = fmt::format("Level {}", currentScene + 1);
        // A negative index means the build lacks that scene; the code then falls through to
        // "Main".
        if (scenes.buildIndexOf(level) >= 0) {
            scenes.loadScene(level);
            return;
        }
        Log::error("AnalyticsManager: the build has no scene \"{}\"; going to \"Main\"", level);
    }
    scenes.loadScene("Main");
}

// --- remote configuration ------------------------------------------------------------------

void AnalyticsManager::InitRemoteConfig() {
    services::RemoteConfig* rc = ServiceHub::remoteConfig();
    if (!rc)
        return;
    Log::info("start Init RemoteConfig");
    engine::Ref<AnalyticsManager> self(this);
    // The defaults are empty because the tunables already hold built-in values, which stand until
    // ApplyRemoteValues replaces them.
    rc->setDefaultsAsync({}).thenOnMain([self](const services::Task<>&) {
        // Looked up again, since the service may have been replaced or removed while the defaults
        // were being set.
        services::RemoteConfig* config = ServiceHub::remoteConfig();
        if (!self || !config)
            return;
        Log::info("Set Default finish");
        config->fetchAsync().thenOnMain([self](const services::Task<>& fetch) {
            if (AnalyticsManager* m = self.tryGet())
                m->OnFetchComplete(fetch.isCancelled(), fetch.isFaulted());
        });
        // Started alongside; its answer is not needed.
        (void)config->fetchAndActivateAsync();
    });
}

// The two flags choose only the first log line. Whether values get activated depends on the
// service's own lastFetchStatus, read below.
void AnalyticsManager::OnFetchComplete(bool cancelled, bool faulted) {
    services::RemoteConfig* rc = ServiceHub::remoteConfig();
    if (!rc)
        return;
    if (cancelled)
        Log::info("Fetch canceled.");
    else if (faulted)
        Log::info("Fetch encountered an error.");
    else
        Log::info("Fetch completed successfully!");
    const services::ConfigInfo info = rc->info();
    switch (info.lastFetchStatus) {
        case services::LastFetchStatus::Success: {
            engine::Ref<AnalyticsManager> self(this);
            // The bool result is ignored, so the values are applied even when the parallel
            // fetchAndActivateAsync has activated them first.
            rc->activateAsync().thenOnMain([self](const services::Task<bool>&) {
                if (AnalyticsManager* m = self.tryGet())
                    m->ApplyActivatedValues();
            });
            break;
        }
        case services::LastFetchStatus::Failure:
            switch (info.lastFetchFailureReason) {
                case services::FetchFailureReason::Throttled:
                    Log::info("Fetch throttled until {}", IsoUtc(info.throttledEndTime));
                    break;
                case services::FetchFailureReason::Error:
                    Log::info("Fetch failed for unknown reason");
                    break;
                case services::FetchFailureReason::Unspecified:
                    break;
            }
            break;
        case services::LastFetchStatus::Pending:
            Log::info("Latest Fetch call still pending.");
            break;
    }
}

void AnalyticsManager::ApplyActivatedValues() {
    services::RemoteConfig* rc = ServiceHub::remoteConfig();
    if (!rc || remoteApplied_)
        return;
    // Set before the check for emptiness, so an empty answer also uses up this manager's single
    // application.
    remoteApplied_ = true;
    const auto values = rc->allValues();
    // Nothing published is the usual case, not a fault: no warning for every key.
    if (values.empty()) {
        Log::info("no remote configuration (nothing in {}); the built-in tunables stay",
                  rc->valuesFile().string());
        return;
    }
    Log::info("Remote data loaded and ready (last fetch time {}).", IsoUtc(rc->info().fetchTime));
    ApplyRemoteValues(values);
}

int AnalyticsManager::ApplyRemoteValues(
    const std::map<std::string, services::ConfigValue>& values) {
    // Row order is part of the behaviour, because the first bad key stops the loop. With
    // SHOW_SPIN_LEVELS set to "5||12", the five keys above it are applied, the result is 5, and
    // UNLIMIT_LIVE_LEVEL and the three ad keys keep their values. Moving a row changes which keys
    // are lost in such a case.
    const RemoteKey table[] = {
        {"COIN_ITEM", &Config::COIN_ITEM, nullptr},
        {"SHOW_X2_LEVEL", &Config::SHOW_X2_LEVEL, nullptr},
        {"RATE_REWARD", &Config::RATE_REWARD, nullptr},
        {"SHOW_DAILY_REWARD_LEVEL", &Config::SHOW_DAILY_REWARD_LEVEL, nullptr},
        {"SHOW_RATE_LEVEL_UNIT", &Config::SHOW_RATE_LEVEL_UNIT, nullptr},
        {"SHOW_SPIN_LEVELS", nullptr, &Config::SHOW_SPIN_LEVELS},
        {"UNLIMIT_LIVE_LEVEL", &Config::UNLIMIT_LIVE_LEVEL, nullptr},
        {"MIN_LEVEL_NOT_SHOWINTERTITIAL", &AdsManager::MIN_LEVEL_NOT_SHOWINTERTITIAL, nullptr},
        {"TIME_SHOWREWARD_NOT_SHOWINTERTITIAL", &AdsManager::TIME_SHOWREWARD_NOT_SHOWINTERTITIAL,
         nullptr},
        {"TIME_SHOWINTERTITIAL_NOT_SHOWINTERTITIAL",
         &AdsManager::TIME_SHOWINTERTITIAL_NOT_SHOWINTERTITIAL, nullptr},
    };
    int applied = 0;
    for (const RemoteKey& k : table) {
        const auto it = values.find(k.key);
        if (it == values.end()) {
            Log::warning(
                "remote config: no value for {}; it and the keys after it keep their "
                "values",
                k.key);
            return applied;
        }
        if (k.whole) {
            const auto v = it->second.tryInt64();
            if (!v) {
                Log::warning(
                    "remote config: {} = \"{}\" is not a whole number; it and the keys "
                    "after it keep their values",
                    k.key, it->second.text());
                return applied;
            }
            *k.whole = Low32(*v);
        } else if (!ParseList(it->second.text(), *k.list)) {
            Log::warning(
                "remote config: {} = \"{}\" is not a list of whole numbers split by |; "
                "it and the keys after it keep their values",
                k.key, it->second.text());
            return applied;
        }
        // Counted only after the value is written, so the early returns above report just the keys
        // that took effect.
        ++applied;
    }
    // Reached only when the whole table was applied; a mapping that stops early logs its warning
    // instead of these values.
    Log::info("TIME_SHOWREWARD_NOT_SHOWINTERTITIAL: {}",
              AdsManager::TIME_SHOWREWARD_NOT_SHOWINTERTITIAL);
    Log::info("TIME_SHOWINTERTITIAL_NOT_SHOWINTERTITIAL: {}",
              AdsManager::TIME_SHOWINTERTITIAL_NOT_SHOWINTERTITIAL);
    Log::info("SHOW_RATE_LEVEL_UNIT: {}", Config::SHOW_RATE_LEVEL_UNIT);
    return applied;
}

// --- events --------------------------------------------------------------------------------

namespace {

// Null until InitializeAnalytics has run, or when no service is installed. Callers test the
// result, so logging is harmless at any time.
services::AnalyticsService* Sender(bool initialized) {
    return initialized ? ServiceHub::analytics() : nullptr;
}

}  // namespace

// The level is part of the event name, not a parameter: level 7 sends "Lv_7_S". Config::maxLevel
// suppresses both the debug line and the event.
void AnalyticsManager::LogLevelStart(int level) {
    if (Config::maxLevel)
        return;
    Log::debug("LogLevelStart {}", level);
    if (auto* s = Sender(analyticsInitialized))
        s->logEvent(fmt::format("Lv_{}_S", level));
}

// Same naming scheme as LogLevelStart, with F for a lost level.
void AnalyticsManager::LogLevelLose(int level) {
    if (Config::maxLevel)
        return;
    Log::debug("LogLevelLose {}", level);
    if (auto* s = Sender(analyticsInitialized))
        s->logEvent(fmt::format("Lv_{}_F", level));
}

// W marks a win, so level 7 sends "Lv_7_W".
void AnalyticsManager::LogLevelWin(int level) {
    if (Config::maxLevel)
        return;
    Log::debug("LogLevelWin {}", level);
    if (auto* s = Sender(analyticsInitialized))
        s->logEvent(fmt::format("Lv_{}_W", level));
}

void AnalyticsManager::LogShowInter(int level) {
    if (Config::maxLevel)
        return;
    Log::debug("LogShowInter {}", level);
    // The parameter key is spelled "CurentLevel" here and in LogShowReward. The two must stay
    // alike for both events to be grouped by level.
    if (auto* s = Sender(analyticsInitialized))
        s->logEvent("Ads_Inter", "CurentLevel", std::int64_t{level});
}

void AnalyticsManager::LogShowReward(std::int64_t level, RewardFor rewardFor) {
    if (Config::maxLevel)
        return;
    Log::debug("LogShowReward {} {}", level, RewardForName(rewardFor));
    if (auto* s = Sender(analyticsInitialized)) {
        // The reward travels as text, so renumbering the enum doesn't alter the reported data as
        // long as the name table follows it.
        s->logEvent("Ads_Reward",
                    {services::EventParameter{"CurentLevel", level},
                     services::EventParameter{"RewardFor", std::string(RewardForName(rewardFor))}});
    }
}

// Carries no level or reward kind; those are sent by LogShowReward under a different event name.
void AnalyticsManager::LogRewarded() {
    if (Config::maxLevel)
        return;
    Log::debug("LogRewarded");
    if (auto* s = Sender(analyticsInitialized))
        s->logEvent("Ads_Rewarded");
}

// Doesn't look at Config::maxLevel, unlike the other events, so ratings are still sent when that
// is set.
void AnalyticsManager::LogRateStar(int star) {
    Log::debug("LogRateStar {}", star);
    if (auto* s = Sender(analyticsInitialized))
        s->logEvent("Rate", "Star", std::int64_t{star});
}

}  // namespace game
