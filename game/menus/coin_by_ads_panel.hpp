#pragma once

#include "engine/core/ref.hpp"
#include "game/menus/child_panel.hpp"
#include "game/services/ads_manager.hpp"

namespace engine {
class Text;
}

namespace Utilities::Components {
class SimpleTextButton;
}

namespace game {

// 3000 coins for a rewarded video, offered when a random unlock is almost affordable. It stays
// open after paying, so the player may watch again.
class CoinByAdsPanel : public ChildPanel {
public:
    static constexpr int kCoins = 3000;

    CoinByAdsPanel() {
        fades = false;
        followsProtocol = false;
    }

    engine::Ref<Utilities::Components::SimpleTextButton> btnBack1;
    engine::Ref<Utilities::Components::SimpleTextButton> btnBack2;
    engine::Ref<Utilities::Components::SimpleTextButton> btnWatchAds;
    engine::Ref<engine::Text> txtCoin;

    void BtnWatchAds_Pressed();
    void AddCoinAfterWatchAds(AdsManager::ADS_CALLBACK_STATE state);

    void onFirstFrame() override;
};

}  // namespace game
