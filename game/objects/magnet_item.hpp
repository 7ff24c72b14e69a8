#pragma once

#include "game/objects/ad_paid_item.hpp"

namespace game {

// Switches the figures' magnets on for a while, free or paid for by a rewarded ad.
class MagnetItem : public AdPaidItem {
public:
    static constexpr float kMagnetSeconds = 40.0f;

    void pick(engine::GameObject* picker) override;

protected:
    AnalyticsManager::RewardFor rewardFor() const override {
        return AnalyticsManager::RewardFor::MagnetItem;
    }
};

}  // namespace game
