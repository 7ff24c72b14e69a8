/*
 * Loads, shows and reloads an interstitial, a rewarded ad and two banners, and answers the game's
 * callbacks with the outcome. onCreate copies the unit ids, onFirstFrame starts the network, and
 * its completion leads to OnInitialized, which creates the ads except the second banner. Ad events
 * can arrive on the network's thread, so their handlers log and leave flags, times and callbacks
 * to work posted to the main loop through OnMain. That work checks alive_ first, which onDestroy
 * resets once the ads are destroyed.
 */
#include "game/services/ads_manager.hpp"

#include "engine/core/application.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/util/log.hpp"
#include "game/data/config.hpp"
#include "game/services/service_hub.hpp"
#include "game/views/toast.hpp"
#include "services/ads/ad_network.hpp"
#include "services/ads/ads_config.hpp"
#include "services/ads/banner_view.hpp"
#include "services/ads/interstitial_ad.hpp"
#include "services/ads/main_loop_executor.hpp"
#include "services/ads/rewarded_ad.hpp"

namespace game {

using engine::Log;

namespace {

constexpr const char* kUnavailableToast = "Video Ads are unavailable\nat the moment";

}  // namespace

void AdsManager::describe(engine::TypeBuilder<AdsManager>& /*t*/) {
    // Nothing to set per scene: unit ids and test devices come from the ads configuration.
}

// The callbacks start as no-ops. alive_ holds a pointer to this, and queued work keeps a weak_ptr
// to it, so that work can tell whether the manager still stands without prolonging anything.
AdsManager::AdsManager()
    : InterstitialAd_CallBack([](ADS_CALLBACK_STATE) {}),
      ClosedAd_CallBack([] {}),
      RewardAd_CallBack([](ADS_CALLBACK_STATE) {}),
      alive_(std::make_shared<AdsManager*>(this)) {}

AdsManager::~AdsManager() = default;

services::AdNetwork* AdsManager::network() const {
    return network_ ? network_ : ServiceHub::ads();
}

// Posts fn to the network's executor and passes it the manager when it runs. Callers' lambdas use
// that argument and do not capture this, so queued work cannot reach a destroyed manager. Without
// a network fn is dropped, which is why ShowRewardAd_CallBack has a separate path for that case.
void AdsManager::OnMain(std::function<void(AdsManager&)> fn) {
    services::AdNetwork* net = network();
    if (!net)
        return;
    net->executor().post([weak = std::weak_ptr<AdsManager*>(alive_), fn = std::move(fn)] {
        if (auto self = weak.lock())
            fn(**self);
    });
}

void AdsManager::onCreate() {
    PersistentSingleton::onCreate();
    if (!_enabled)
        return;
    // Copied here so that the ids are in place when OnInitialized creates the ads. Without a
    // configuration they keep the values they had.
    if (const services::AdsConfig* config = ServiceHub::adsConfig()) {
        InterstitialAd_Android_ID = config->interstitialUnitId;
        RewardedAd_Android_ID = config->rewardedUnitId;
        Banner_Android_ID = config->bannerUnitId;
        Banner2_Android_ID = config->banner2Id();
    }
}

void AdsManager::onFirstFrame() {
    if (!_enabled)
        return;
    services::AdNetwork* net = network();
    if (!net) {
        Log::error("AdsManager: no ad network is installed; ads stay off");
        return;
    }
    // AdOverlay asks for this flag before it holds game time; without it the game would run on
    // beneath a full-screen ad.
    net->setAppPauseOnBackground(true);
    services::RequestConfiguration request;
    request.childDirected = services::ChildDirectedTreatment::Unspecified;
    if (const services::AdsConfig* config = ServiceHub::adsConfig())
        request.testDeviceIds = config->testDeviceIds;
    // Set before initialize, so the test devices are known by the time the first ads are
    // requested.
    net->setRequestConfiguration(std::move(request));
    // Captures a weak_ptr and not this, since the answer may come after the manager has gone. The
    // status is copied into the posted task because the reference may not outlast the call.
    net->initialize([weak = std::weak_ptr<AdsManager*>(alive_),
                     net](const services::InitializationStatus& status) {
        // On the network's thread: hand the whole completion to the main loop.
        net->executor().post([weak, status] {
            if (auto self = weak.lock())
                (*self)->OnInitialized(status);
        });
    });
}

// Runs on the main loop. Loading starts before the adapter states are looked at, so an adapter
// that is not ready is logged and holds nothing back. The second banner waits for a call to
// Init_Banner2.
void AdsManager::OnInitialized(const services::InitializationStatus& status) {
    Init_InterstitialAd();
    InitLoadRewardedAd();
    Init_Banner();
    for (const auto& [name, adapter] : status) {
        if (adapter.state == services::AdapterState::NotReady)
            Log::info("Adapter: {} not ready.", name);
        else
            Log::info("Adapter: {} is initialized.", name);
    }
}

void AdsManager::onDestroy() {
    // Destroying the ads waits for handlers under way on the network's thread, so none runs
    // after this; then work already posted for this manager is dropped.
    DestroyBanner();
    if (interstitialAd)
        interstitialAd->destroy();
    if (rewardedAd)
        rewardedAd->destroy();
    alive_.reset();
    PersistentSingleton::onDestroy();
}

// --- interstitial --------------------------------------------------------------------------

void AdsManager::Init_InterstitialAd() {
    services::AdNetwork* net = network();
    if (!net)
        return;
    DestroyInterstitialAd();
    interstitialAd = std::make_unique<services::InterstitialAd>(*net, InterstitialAd_Android_ID);
    // Handlers are attached before load, so a quick answer is not missed. They can capture this
    // because onDestroy destroys the ad, and waits for its handlers, while the manager still
    // stands.
    interstitialAd->onAdLoaded() += [this] { HandleOnAdLoaded_InterstitialAd(); };
    interstitialAd->onAdFailedToLoad() +=
        [this](const services::AdError& e) { HandleOnAdFailedToLoad_InterstitialAd(e); };
    interstitialAd->onAdOpened() += [this] { HandleOnAdOpened_InterstitialAd(); };
    // Not closed either, so the caller would never hear back: answer as if nothing showed.
    interstitialAd->onAdFailedToShow() += [this](const services::AdError& e) {
        Log::info("interstitial failed to show: {}", e.message);
        OnMain([](AdsManager& self) {
            if (self.InterstitialAd_CallBack)
                self.InterstitialAd_CallBack(ADS_CALLBACK_STATE::SUCCESS);
        });
    };
    interstitialAd->onAdClosed() += [this] { HandleOnAdClosed_InterstitialAd(); };
    interstitialAd->load(services::AdRequest{});
}

// Loads again into the same ad object, handlers included, whereas a rewarded ad gets a new object
// for each load. Does nothing until Init_InterstitialAd has run.
void AdsManager::RequestAndLoadInterstitialAd() {
    if (interstitialAd)
        interstitialAd->load(services::AdRequest{});
}

void AdsManager::DestroyInterstitialAd() {
    if (interstitialAd) {
        interstitialAd->destroy();
        interstitialAd.reset();
    }
}

// More than a query: when the level and both waits allow an ad but none is loaded, it starts a
// load for a later call. The limits are tested first, so a call they refuse does not start one.
bool AdsManager::isInterstititalAds_Avaiable() {
    // The limit itself is refused: if it were 3, scene 3 would get no ad and scene 4 would be the
    // first that could.
    if (Config::currentScene <= MIN_LEVEL_NOT_SHOWINTERTITIAL) {
        Log::info("NOT Show InterstitialAd");
        return false;
    }
    // The end of the wait is refused too: with a wait of 30, a reward at 100 still blocks at 130
    // and no longer at 131.
    if (Config::GetTimeStamp() - timeLastShowReward <= TIME_SHOWREWARD_NOT_SHOWINTERTITIAL) {
        Log::info("NOT Show InterstitialAd");
        return false;
    }
    // Counted from the moment the last interstitial closed, not from when it was shown.
    if (Config::GetTimeStamp() - timeLastShowIntertitial <=
        TIME_SHOWINTERTITIAL_NOT_SHOWINTERTITIAL) {
        Log::info("NOT Show InterstitialAd");
        return false;
    }
    if (interstitialAd && interstitialAd->isLoaded())
        return true;
    // A missing interstitial (before initialisation) is simply not loaded.
    RequestAndLoadInterstitialAd();
    return false;
}

// The callback is stored first, then answered in one of two ways: inside this call when no ad can
// be shown, or later from the main loop once the ad has closed or failed to show. SUCCESS
// therefore tells the caller to carry on, not that an ad was seen.
void AdsManager::ShowInterstitialAd_CallBack(StateCallback _interstitialAd_CallBack) {
    InterstitialAd_CallBack = std::move(_interstitialAd_CallBack);
    if (isInterstititalAds_Avaiable()) {
        interstitialAd->show();
        if (auto analytics = AnalyticsManager::Instance())
            analytics->LogShowInter(Config::currentScene);
        return;
    }
    if (InterstitialAd_CallBack)
        InterstitialAd_CallBack(ADS_CALLBACK_STATE::SUCCESS);
}

void AdsManager::HandleOnAdLoaded_InterstitialAd() {
    Log::info("HandleOnAdLoaded_InterstitialAd event received");
}

void AdsManager::HandleOnAdFailedToLoad_InterstitialAd(const services::AdError& /*error*/) {
    Log::info("HandleOnAdFailedToLoad_InterstitialAd event received with message: ");
}

void AdsManager::HandleOnAdOpened_InterstitialAd() {
    Log::info("HandleOnAdOpened_InterstitialAd event received");
}

void AdsManager::HandleOnAdClosed_InterstitialAd() {
    Log::info("HandleOnAdClosed_InterstitialAd event received");
    OnMain([](AdsManager& self) {
        // Stamped before the callback runs, so a callback that asks for another interstitial
        // straight away already meets the new wait.
        self.timeLastShowIntertitial = Config::GetTimeStamp();
        if (self.InterstitialAd_CallBack)
            self.InterstitialAd_CallBack(ADS_CALLBACK_STATE::SUCCESS);
        self.RequestAndLoadInterstitialAd();
    });
}

// --- rewarded ------------------------------------------------------------------------------

void AdsManager::CreateRewardedAd() {
    services::AdNetwork* net = network();
    if (!net)
        return;
    // Cleared before the old ad is replaced, so IsRewardAd_Loaded stays false until the new ad
    // reports its own load.
    isRewardAd_Loaded = false;
    if (rewardedAd)
        rewardedAd->destroy();
    rewardedAd = std::make_unique<services::RewardedAd>(*net, RewardedAd_Android_ID);
    // The loaded handler keeps its ad's number by value. If ad 1's answer is still queued when ad
    // 2 is made, its 1 no longer matches the counter at 2 and the answer is ignored.
    const std::uint64_t generation = ++rewardedGeneration_;
    rewardedAd->onAdLoaded() += [this, generation] { HandleRewardedAdLoaded(generation); };
    rewardedAd->onAdOpening() += [this] { HandleRewardedAdOpening(); };
    rewardedAd->onAdFailedToShow() +=
        [this](const services::AdError& e) { HandleRewardedAdFailedToShow(e); };
    rewardedAd->onAdClosed() += [this] { HandleRewardedAdClosed(); };
    rewardedAd->onUserEarnedReward() +=
        [this](const services::Reward& r) { HandleUserEarnedReward(r); };
    rewardedAd->load(services::AdRequest{});
}

void AdsManager::InitLoadRewardedAd() {
    CreateRewardedAd();
}

void AdsManager::RequestAndLoadRewardedAd() {
    Log::info("RequestAndLoadRewardedAd");
    CreateRewardedAd();
}

// The flag is set by posted work, so this can lag behind the network's load event until the main
// loop gets to it.
bool AdsManager::IsRewardAd_Loaded() const {
    return rewardedAd != nullptr && isRewardAd_Loaded;
}

// Both callbacks are stored and rewardPaid_ cleared before show, because the ad's events answer
// through them. With an ad ready, the reward callback reports a reward or a failure to show, and
// the closed callback runs on closing. With none ready, the closed callback alone is called, from
// posted work and not inside this call, followed by a toast and a new load.
void AdsManager::ShowRewardAd_CallBack(AnalyticsManager::RewardFor rewardFor,
                                       StateCallback _rewardAd_CallBack,
                                       std::function<void()> _closedAd_CallBack) {
    ClosedAd_CallBack = std::move(_closedAd_CallBack);
    RewardAd_CallBack = std::move(_rewardAd_CallBack);
    rewardPaid_ = false;
    if (IsRewardAd_Loaded()) {
        rewardedAd->show();
        if (auto analytics = AnalyticsManager::Instance())
            analytics->LogShowReward(Config::currentScene, rewardFor);
        return;
    }
    auto unavailable = [](AdsManager& self) {
        if (self.ClosedAd_CallBack)
            self.ClosedAd_CallBack();
        if (auto toast = Toast::Instance())
            toast->ShowInfo(kUnavailableToast);
        else
            Log::info("{}", kUnavailableToast);
        // Comes after the callback and the toast, so neither waits on the new request. On the path
        // without a network it just logs, as CreateRewardedAd returns at once.
        self.RequestAndLoadRewardedAd();
    };
    if (network()) {
        OnMain(unavailable);
    } else {
        // Without a network there is no executor; the game's own queue keeps the next-frame rule.
        engine::Application* app = engine::Application::tryCurrent();
        if (app) {
            app->mainThread().post([weak = std::weak_ptr<AdsManager*>(alive_), unavailable] {
                if (auto self = weak.lock())
                    unavailable(**self);
            });
        }
    }
}

void AdsManager::HandleRewardedAdLoaded(std::uint64_t generation) {
    Log::info("HandleRewardedAdLoaded event received");
    OnMain([generation](AdsManager& self) {
        // A load answer for an ad that has since been replaced says nothing about the new one.
        if (generation == self.rewardedGeneration_)
            self.isRewardAd_Loaded = true;
    });
}

void AdsManager::HandleRewardedAdOpening() {
    Log::info("HandleRewardedAdOpening event received");
}

void AdsManager::HandleRewardedAdFailedToShow(const services::AdError& error) {
    Log::info("HandleRewardedAdFailedToShow event received with message: {}", error.message);
    OnMain([](AdsManager& self) {
        if (self.RewardAd_CallBack)
            self.RewardAd_CallBack(ADS_CALLBACK_STATE::FAIL);
    });
}

void AdsManager::HandleRewardedAdClosed() {
    Log::info("HandleRewardedAdClosed event received");
    // The reload destroys the ad that sent this event, and destroying waits for handlers under
    // way, so it is done from posted work and not inside the handler. The caller's callback runs
    // first.
    OnMain([](AdsManager& self) {
        if (self.ClosedAd_CallBack)
            self.ClosedAd_CallBack();
        self.RequestAndLoadRewardedAd();
    });
}

void AdsManager::HandleUserEarnedReward(const services::Reward& reward) {
    Log::info("HandleRewardedAdRewarded event received for {} {}", reward.amount, reward.type);
    OnMain([](AdsManager& self) {
        // One show request pays once: ShowRewardAd_CallBack clears the flag, and the first reward
        // sets it before its callback runs, so a repeated event stops here.
        if (self.rewardPaid_) {
            Log::warning("AdsManager: a second reward for the same request was ignored");
            return;
        }
        self.rewardPaid_ = true;
        // Starts the wait during which isInterstititalAds_Avaiable refuses an interstitial.
        self.timeLastShowReward = Config::GetTimeStamp();
        if (auto analytics = AnalyticsManager::Instance())
            analytics->LogRewarded();
        if (self.RewardAd_CallBack)
            self.RewardAd_CallBack(ADS_CALLBACK_STATE::SUCCESS);
    });
}

// --- banners -------------------------------------------------------------------------------

void AdsManager::AttachBannerHandlers(services::BannerView& banner) {
    banner.onAdLoaded() += [this] { HandleOnAdLoaded_BanenrAd(); };
    banner.onAdFailedToLoad() +=
        [this](const services::AdError& e) { HandleOnAdFailedToLoad_BanenrAd(e); };
    banner.onAdOpened() += [this] { HandleOnAdOpened_BanenrAd(); };
    banner.onAdClosed() += [this] { HandleOnAdClosed_BanenrAd(); };
}

void AdsManager::Init_Banner() {
    services::AdNetwork* net = network();
    if (!net)
        return;
    isBannerAd_Loaded = false;
    if (bannerView)
        bannerView->destroy();
    bannerView = std::make_unique<services::BannerView>(
        *net, Banner_Android_ID, services::kStandardBanner, services::AdPosition::Bottom);
    // Hidden before it loads, so that a finished load does not put it on screen; it appears once
    // ShowBannerAd is called.
    bannerView->hide();
    AttachBannerHandlers(*bannerView);
    bannerView->load(services::AdRequest{});
}

// Replaces any earlier second banner. Unlike Init_Banner it makes no call to hide, so the new
// banner keeps the visibility it is created with.
void AdsManager::Init_Banner2() {
    services::AdNetwork* net = network();
    if (!net)
        return;
    if (banner2View)
        banner2View->destroy();
    banner2View = std::make_unique<services::BannerView>(
        *net, Banner2_Android_ID, services::AdSize{320, 50}, services::AdPosition::Bottom);
    AttachBannerHandlers(*banner2View);
    banner2View->load(services::AdRequest{});
}

// Without a banner this does nothing, and the request is not remembered for one created later.
void AdsManager::ShowBannerAd() {
    if (bannerView)
        bannerView->show();
}

void AdsManager::HideBannerAd() {
    if (bannerView)
        bannerView->hide();
}

void AdsManager::ShowBanner2Ad() {
    if (banner2View)
        banner2View->show();
}

void AdsManager::HideBanner2Ad() {
    if (banner2View)
        banner2View->hide();
}

// Resetting after destroy leaves the pointers null, so later show and hide calls do nothing and a
// second call finds no work.
void AdsManager::DestroyBanner() {
    if (bannerView) {
        bannerView->destroy();
        bannerView.reset();
    }
    if (banner2View) {
        banner2View->destroy();
        banner2View.reset();
    }
}

void AdsManager::HandleOnAdLoaded_BanenrAd() {
    Log::info("HandleAdLoaded event received");
    // Posted, so that the flag changes on the main loop and not on the network's thread.
    OnMain([](AdsManager& self) { self.isBannerAd_Loaded = true; });
}

void AdsManager::HandleOnAdFailedToLoad_BanenrAd(const services::AdError& /*error*/) {
    Log::info("HandleFailedToReceiveAd event received with message: ");
}

void AdsManager::HandleOnAdOpened_BanenrAd() {
    Log::info("HandleAdOpened event received");
}

void AdsManager::HandleOnAdClosed_BanenrAd() {
    Log::info("HandleAdClosed event received");
}

}  // namespace game
