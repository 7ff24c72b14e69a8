#pragma once

#include "engine/core/ref.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/objects/ad_paid_item.hpp"

namespace game {

// A skin the figure wears for the rest of the level, drawn at random from the locked ones on
// each load. With no skin left locked there is nothing to offer: the item switches itself off.
class SkinItem : public AdPaidItem {
public:
    static void describe(engine::TypeBuilder<SkinItem>& t);

    void onFirstFrame() override;
    void pickItem(engine::GameObject* picker) override;
    void pick(engine::GameObject* picker) override;

    int skinId = 1;
    engine::Ref<engine::SpriteRenderer> imgSkin;

protected:
    AnalyticsManager::RewardFor rewardFor() const override {
        return AnalyticsManager::RewardFor::SkinItem;
    }

private:
    bool offered_ = false;
};

}  // namespace game
