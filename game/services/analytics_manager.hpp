#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace services {
class ConfigValue;
}

namespace game {

// Connects the game to analytics and remote configuration, and moves the player out of the
// splash scene once the services have answered.
class AnalyticsManager : public engine::Component {
public:
    // What a rewarded ad pays for; only the member's name travels, in "RewardFor".
    enum class RewardFor : std::int32_t {
        LiveItem,
        MagnetItem,
        SkinItem,
        Revive,
        AddCoin,
        AddLive,
        GetSkin,
        TrySkin,
        Spin,
        SpinMore,
        Gifts,
        AddLastWinCoin,
        DailyReward,
        SkipLevel,
        GiftsF5,
    };
    static std::string_view RewardForName(RewardFor rewardFor);

    // The live manager, empty before the first one wakes and after it is destroyed.
    static engine::Ref<AnalyticsManager> Instance() { return instance; }
    static inline engine::Ref<AnalyticsManager> instance;

    bool analyticsInitialized = false;

    void LogLevelStart(int level);
    void LogLevelLose(int level);
    void LogLevelWin(int level);
    void LogShowInter(int level);
    void LogShowReward(std::int64_t level, RewardFor rewardFor);
    void LogRewarded();
    void LogRateStar(int star);

    // Writes remote values over the tunables in table order. A key that is missing or does not
    // read as a number ends the mapping there: earlier keys keep their new values, later ones
    // their old. Returns how many keys were applied.
    static int ApplyRemoteValues(const std::map<std::string, services::ConfigValue>& values);

    void onCreate() override;
    void onFirstFrame() override;
    void onDestroy() override;

private:
    void InitializeAnalytics();
    void RouteOutOfSplash();
    void InitRemoteConfig();
    void OnFetchComplete(bool cancelled, bool faulted);
    void ApplyActivatedValues();

    bool duplicate_ = false;
    bool remoteApplied_ = false;
};

}  // namespace game
