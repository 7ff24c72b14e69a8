#pragma once

#include "engine/core/ref.hpp"
#include "engine/math/vector2.hpp"
#include "game/menus/child_panel.hpp"
#include "game/services/ads_manager.hpp"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace Utilities::Components {
class SimpleTextButton;
}

namespace game {

// The shop's free coins: 3000 once a day for nothing, then 3000 for each rewarded video.
class ShopPanel : public ChildPanel {
public:
    static constexpr int kCoins = 3000;

    engine::Ref<Utilities::Components::SimpleTextButton> btnBack1;
    engine::Ref<Utilities::Components::SimpleTextButton> btnBack2;
    engine::Ref<Utilities::Components::SimpleTextButton> btnFreeCoins;
    engine::Ref<engine::GameObject> imgAdsCoins;
    engine::Ref<engine::GameObject> imgFreeCoinNoti;
    engine::Ref<engine::Transform> posFreeCoinFX;
    engine::Ref<engine::RectTransform> rectUI;

    void Refresh();
    void BtnFreeCoins_Pressed();
    void AddCoins();
    void AddCoinAfterWatchAds(AdsManager::ADS_CALLBACK_STATE state);
    // Where the burst starts, in the hub's effect units (the screen's centre is 0, 0).
    engine::Vector2 BurstPosition() const;

    void onFirstFrame() override;

protected:
    void OnOpened() override;
};

}  // namespace game
