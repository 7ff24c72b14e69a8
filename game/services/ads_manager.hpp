#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/services/analytics_manager.hpp"
#include "game/utilities/common/persistent_singleton.hpp"
#include "services/ads/ad_types.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace services {
class AdNetwork;
class BannerView;
class InterstitialAd;
class RewardedAd;
}  // namespace services

namespace game {

// The single owner of advertising: keeps one interstitial, one rewarded ad and a bottom banner
// loaded, paces interstitials, and runs every game callback on the main loop.
class AdsManager : public Utilities::Common::PersistentSingleton<AdsManager> {
public:
    enum class ADS_CALLBACK_STATE : std::int32_t { SUCCESS = 0, FAIL = 1 };
    using StateCallback = std::function<void(ADS_CALLBACK_STATE)>;

    // Tunables; remote configuration overwrites them after start-up.
    static inline int MIN_LEVEL_NOT_SHOWINTERTITIAL = 1;
    static inline int TIME_SHOWREWARD_NOT_SHOWINTERTITIAL = 20;
    static inline int TIME_SHOWINTERTITIAL_NOT_SHOWINTERTITIAL = 25;

    static void describe(engine::TypeBuilder<AdsManager>& t);

    AdsManager();
    ~AdsManager() override;

    // Unit ids come from the ads configuration when the manager is created.
    std::string InterstitialAd_Android_ID;
    std::string RewardedAd_Android_ID;
    std::string Banner_Android_ID;
    std::string Banner2_Android_ID;

    std::unique_ptr<services::BannerView> bannerView;
    std::unique_ptr<services::BannerView> banner2View;
    std::unique_ptr<services::InterstitialAd> interstitialAd;
    std::unique_ptr<services::RewardedAd> rewardedAd;

    bool isRewardAd_Loaded = false;
    bool isBannerAd_Loaded = false;
    // Whole seconds of Config::GetTimeStamp(). Kept as 64-bit integers: a 32-bit float of
    // today's clock steps by 16 s, which would open the 20 s and 25 s gates anywhere in 16-32 s.
    std::int64_t timeLastShowReward = 0;
    std::int64_t timeLastShowIntertitial = 0;

    StateCallback InterstitialAd_CallBack;
    std::function<void()> ClosedAd_CallBack;
    StateCallback RewardAd_CallBack;

    void ShowInterstitialAd_CallBack(StateCallback _interstitialAd_CallBack);
    void ShowRewardAd_CallBack(AnalyticsManager::RewardFor rewardFor,
                               StateCallback _rewardAd_CallBack,
                               std::function<void()> _closedAd_CallBack = nullptr);
    bool IsRewardAd_Loaded() const;
    bool IsBannerAd_Loaded() const { return isBannerAd_Loaded; }

    void ShowBannerAd();
    void HideBannerAd();
    void Init_Banner2();
    void ShowBanner2Ad();
    void HideBanner2Ad();
    void DestroyBanner();
    void DestroyInterstitialAd();
    bool isInterstititalAds_Avaiable();

    void Init_InterstitialAd();
    void RequestAndLoadInterstitialAd();
    void InitLoadRewardedAd();
    void RequestAndLoadRewardedAd();
    void Init_Banner();

    // The network this manager talks to; the installed one unless a test sets another.
    services::AdNetwork* network() const;
    void setNetwork(services::AdNetwork* network) { network_ = network; }

    void onCreate() override;
    void onFirstFrame() override;
    void onDestroy() override;

private:
    // Runs fn on the main loop through the network's executor, unless this manager is gone.
    void OnMain(std::function<void(AdsManager&)> fn);
    void CreateRewardedAd();
    void AttachBannerHandlers(services::BannerView& banner);
    void OnInitialized(const services::InitializationStatus& status);

    void HandleOnAdLoaded_InterstitialAd();
    void HandleOnAdFailedToLoad_InterstitialAd(const services::AdError& error);
    void HandleOnAdOpened_InterstitialAd();
    void HandleOnAdClosed_InterstitialAd();
    void HandleRewardedAdLoaded(std::uint64_t generation);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const services::AdError& error);
    void HandleRewardedAdClosed();
    void HandleUserEarnedReward(const services::Reward& reward);
    void HandleOnAdLoaded_BanenrAd();
    void HandleOnAdFailedToLoad_BanenrAd(const services::AdError& error);
    void HandleOnAdOpened_BanenrAd();
    void HandleOnAdClosed_BanenrAd();

    services::AdNetwork* network_ = nullptr;
    // Posted work holds this weakly: once the manager is gone its work is dropped.
    std::shared_ptr<AdsManager*> alive_;
    std::uint64_t rewardedGeneration_ = 0;
    // One reward per rewarded request, however many earned-reward events arrive.
    bool rewardPaid_ = true;
};

}  // namespace game
