#pragma once

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "game/services/ads_manager.hpp"
#include "game/services/analytics_manager.hpp"
#include "kit/items/pickable_item.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// A pickup the player may have to pay for with a rewarded ad: the level pauses, the ad plays,
// a watched ad grants the item and the close resumes the level. Free ones are taken at once.
// While an ad is asked for, further contacts are ignored: a second one in the same step would
// toggle the pause again and leave the level paused after the ad.
class AdPaidItem : public kit::PickableItem {
public:
    enum class State { Idle, WaitingForAd, Taken };

    static void describe(engine::TypeBuilder<AdPaidItem>& t);

    void onFirstFrame() override;
    void pickItem(engine::GameObject* picker) override;
    bool checkIfPickable() override;
    // The figure's magnet reach draws items in; only the figure itself picks them.
    void onTriggerEnter2D(engine::Collider2D& other) override;

    // The rewarded ad's result: SUCCESS completes the pick, FAIL leaves the item where it is
    // and resumes the level (a failed show has no close to do it).
    void PickAfterWatchAds(AdsManager::ADS_CALLBACK_STATE state);
    // The ad's closed callback: resumes the level this item paused. The result and the close
    // may come in either order; the level resumes once.
    void AfterCloseAds();

    State state() const { return state_; }

    bool byAds = true;
    engine::Ref<engine::GameObject> objAds;
    engine::Ref<engine::GameObject> objCollect;

protected:
    virtual AnalyticsManager::RewardFor rewardFor() const = 0;
    // The ad-paid pick: stop the figure, pause, ask for the ad.
    void PickItemByAds();
    void ShowBadges();
    void Resume();

private:
    State state_ = State::Idle;
    bool pausedForAd_ = false;
    engine::Ref<kit::Character> character_;
};

}  // namespace game
