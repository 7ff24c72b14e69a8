#pragma once

#include "engine/core/ref.hpp"
#include "engine/render/text_renderer.hpp"
#include "game/objects/ad_paid_item.hpp"

namespace game {

// Extra lives for the run, free or paid for by a rewarded ad.
class LiveItem : public AdPaidItem {
public:
    static void describe(engine::TypeBuilder<LiveItem>& t);

    void onFirstFrame() override;
    void pick(engine::GameObject* picker) override;

    engine::Ref<engine::TextRenderer> txtCountLive;
    int NumberOfAddedLives = 1;

protected:
    AnalyticsManager::RewardFor rewardFor() const override {
        return AnalyticsManager::RewardFor::LiveItem;
    }
};

}  // namespace game
