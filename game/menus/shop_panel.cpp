/*
 * Turns presses in the shop into coins and keeps its two markers in step with the daily claim. A
 * press on the free-coins button either uses up the day's claim or asks for a rewarded ad, whose
 * result returns through AddCoinAfterWatchAds. Both routes end in AddCoins, which saves, updates
 * the hub if there is one and calls Refresh. The claim flag and the balance live in Config, so the
 * panel holds no copy that could go stale.
 */
#include "game/menus/shop_panel.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/screen.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/util/log.hpp"
#include "game/data/config.hpp"
#include "game/menus/main_panel.hpp"
#include "game/utilities/components/simple_text_button.hpp"

namespace game {

void ShopPanel::onFirstFrame() {
    engine::Ref<ShopPanel> self(this);
    // The listener holds a Ref and resolves it at each press, so a press after the panel is gone
    // does nothing.
    auto close = [self] {
        if (ShopPanel* p = self.tryGet())
            p->Close();
    };
    for (auto* b : {btnBack1.tryGet(), btnBack2.tryGet()}) {
        if (b)
            b->onClick().addListener(close);
    }
    if (auto* b = btnFreeCoins.tryGet()) {
        b->onClick().addListener([self] {
            if (ShopPanel* p = self.tryGet())
                p->BtnFreeCoins_Pressed();
        });
    }
}

void ShopPanel::OnOpened() {
    // Runs before Refresh, which reads the claim flag to choose the marker.
    Config::ChecNewDay();
    Refresh();
}

void ShopPanel::Refresh() {
    const bool taken = Config::claimedFreeCoinInDay;
    if (engine::GameObject* o = imgFreeCoinNoti.tryGet())
        o->setActive(!taken);
    if (engine::GameObject* o = imgAdsCoins.tryGet())
        o->setActive(taken);
}

void ShopPanel::BtnFreeCoins_Pressed() {
    if (closing())
        return;
    if (!Config::claimedFreeCoinInDay) {
        // Set before AddCoins, whose save and Refresh must both see the claim as used.
        Config::claimedFreeCoinInDay = true;
        AddCoins();
        return;
    }
    AdsManager* ads = AdsManager::Instance().tryGet();
    if (!ads)
        return;
    engine::Ref<ShopPanel> self(this);
    ads->ShowRewardAd_CallBack(AnalyticsManager::RewardFor::AddCoin,
                               [self](AdsManager::ADS_CALLBACK_STATE state) {
                                   if (ShopPanel* p = self.tryGet())
                                       p->AddCoinAfterWatchAds(state);
                               });
}

void ShopPanel::AddCoinAfterWatchAds(AdsManager::ADS_CALLBACK_STATE state) {
    if (state == AdsManager::ADS_CALLBACK_STATE::SUCCESS)
        AddCoins();
}

void ShopPanel::AddCoins() {
    // Stored and flushed before anything is shown: quitting now keeps the coins.
    Config::currentCoins += kCoins;
    Config::SaveGame();
    engine::Log::info("shop: +{} coins, balance {}", kCoins, Config::currentCoins.get());
    if (MainPanel* hub = MainPanel::Instance().tryGet()) {
        hub->ShowInfo();
        hub->PlayCoinFX(BurstPosition());
    }
    Refresh();
}

engine::Vector2 ShopPanel::BurstPosition() const {
    const engine::Transform* from = posFreeCoinFX.tryGet();
    const engine::RectTransform* ui = rectUI.tryGet();
    if (!from || !ui)
        return {0, 0};
    // On an overlay canvas world points are screen pixels.
    const engine::Vector3 world = from->position();
    const float vx = world.x / static_cast<float>(engine::Screen::width());
    const float vy = world.y / static_cast<float>(engine::Screen::height());
    const engine::Vector2 size = ui->size();
    // Screen fraction to centred canvas units: a point at 0.75 of the width on a canvas 800 wide
    // gives 600 - 400 = 200.
    return {vx * size.x - size.x * 0.5f, vy * size.y - size.y * 0.5f};
}

}  // namespace game
