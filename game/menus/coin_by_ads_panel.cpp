/*
 * Offers coins for a rewarded ad. The watch button asks AdsManager for the ad, and its callback
 * brings the outcome to AddCoinAfterWatchAds, which pays on success and refreshes the hub. The
 * panel stays open after paying; only the back buttons close it from here.
 */
#include "game/menus/coin_by_ads_panel.hpp"

#include <fmt/format.h>

#include "engine/ui/text.hpp"
#include "engine/util/log.hpp"
#include "game/data/config.hpp"
#include "game/menus/main_panel.hpp"
#include "game/utilities/components/simple_text_button.hpp"

namespace game {

void CoinByAdsPanel::onFirstFrame() {
    // The listeners hold a Ref and look the panel up on each call, so one that outlives the panel
    // does nothing.
    engine::Ref<CoinByAdsPanel> self(this);
    auto close = [self] {
        if (CoinByAdsPanel* p = self.tryGet())
            p->Close();
    };
    for (auto* b : {btnBack1.tryGet(), btnBack2.tryGet()}) {
        if (b)
            b->onClick().addListener(close);
    }
    if (auto* b = btnWatchAds.tryGet()) {
        b->onClick().addListener([self] {
            if (CoinByAdsPanel* p = self.tryGet())
                p->BtnWatchAds_Pressed();
        });
    }
    if (engine::Text* t = txtCoin.tryGet())
        t->setText(fmt::format("+{}", kCoins));
}

void CoinByAdsPanel::BtnWatchAds_Pressed() {
    if (closing())
        return;
    AdsManager* ads = AdsManager::Instance().tryGet();
    if (!ads)
        return;
    engine::Ref<CoinByAdsPanel> self(this);
    ads->ShowRewardAd_CallBack(AnalyticsManager::RewardFor::AddCoin,
                               [self](AdsManager::ADS_CALLBACK_STATE state) {
                                   if (CoinByAdsPanel* p = self.tryGet())
                                       p->AddCoinAfterWatchAds(state);
                               });
}

void CoinByAdsPanel::AddCoinAfterWatchAds(AdsManager::ADS_CALLBACK_STATE state) {
    // Any state but SUCCESS leaves the balance and the save untouched.
    if (state != AdsManager::ADS_CALLBACK_STATE::SUCCESS)
        return;
    Config::currentCoins += kCoins;
    // Saved after the addition, so the stored balance includes the reward even when no hub is
    // there to show it.
    Config::SaveGame();
    engine::Log::info("coins for a video: +{}, balance {}", kCoins, Config::currentCoins.get());
    if (MainPanel* hub = MainPanel::Instance().tryGet()) {
        hub->ShowInfo();
        hub->PlayCoinFX({0, 110});
    }
}

}  // namespace game
