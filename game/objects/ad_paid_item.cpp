/*
 * Takes a pickup either at once or after a rewarded ad. Contacts reach pickItem, which checks the
 * state and the picker and then branches on byAds; both branches finish in PickAfterWatchAds, the
 * one place where the item is granted. state_ keeps the item from being asked for or granted
 * twice, while pausedForAd_ records that this item owes the level a resume.
 */
#include "game/objects/ad_paid_item.hpp"

#include "engine/physics/collider2d.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/util/log.hpp"
#include "game/data/game_layers.hpp"
#include "game/level/stickman_manager.hpp"
#include "kit/characters/character.hpp"
#include "kit/events/engine_event.hpp"
#include "kit/input/input_manager.hpp"
#include "kit/items/item_picker.hpp"

namespace game {

namespace {

using Log = engine::Log;
using AdState = AdsManager::ADS_CALLBACK_STATE;

void SetActive(const engine::Ref<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.tryGet())
        g->setActive(on);
}

}  // namespace

void AdPaidItem::describe(engine::TypeBuilder<AdPaidItem>& t) {
    t.field("byAds", &AdPaidItem::byAds, "taking it takes a watched rewarded ad")
        .field("objAds", &AdPaidItem::objAds, "the badge shown on an ad-paid item")
        .field("objCollect", &AdPaidItem::objCollect, "the badge shown on a free item");
}

void AdPaidItem::onFirstFrame() {
    kit::PickableItem::onFirstFrame();
    ShowBadges();
}

void AdPaidItem::ShowBadges() {
    SetActive(objAds, byAds);
    SetActive(objCollect, !byAds);
}

void AdPaidItem::onTriggerEnter2D(engine::Collider2D& other) {
    // Contacts from the magnet layer stop here, before the base can start a pick.
    if (other.gameObject()->layer() != GameLayers::kMagnet)
        kit::PickableItem::onTriggerEnter2D(other);
}

bool AdPaidItem::checkIfPickable() {
    character_ = pickingCharacter();
    return character_ && kit::PickableItem::checkIfPickable();
}

void AdPaidItem::pickItem(engine::GameObject* picker) {
    // Leaves on WaitingForAd as well as on Taken, so a repeated contact can't send a second ad
    // request.
    if (state_ != State::Idle)
        return;
    // Must come before checkIfPickable, which looks up the character from the picker.
    setPicker(picker);
    if (!checkIfPickable())
        return;
    if (byAds)
        PickItemByAds();
    else
        PickAfterWatchAds(AdState::SUCCESS);
}

// The base's pick with the ad in the middle: checkIfPickable has run already.
void AdPaidItem::PickItemByAds() {
    AdsManager* ads = AdsManager::Instance().tryGet();
    if (!ads) {
        Log::info("{}: no ads manager; the item stays", gameObject()->name());
        return;
    }
    // Set before the ad is requested: a result delivered inside that call would otherwise have its
    // Idle overwritten by WaitingForAd.
    state_ = State::WaitingForAd;
    if (kit::InputManager* input = kit::InputManager::forPlayer("Player1"))
        input->setHorizontalMovement(0.0f);
    StickmanManager* session = StickmanManager::Instance().tryGet();
    // A level that was paused already is left alone, because TogglePause would unpause it.
    pausedForAd_ = !session || !session->paused;
    if (pausedForAd_) {
        Log::info("{}: pausing for a rewarded ad", gameObject()->name());
        kit::EngineEvent::trigger(kit::EngineEventType::TogglePause);
    }
    // The ad can outlast the item, so both callbacks resolve a Ref and do nothing once it is gone.
    engine::Ref<AdPaidItem> self(this);
    ads->ShowRewardAd_CallBack(
        rewardFor(),
        [self](AdState s) {
            if (AdPaidItem* item = self.tryGet())
                item->PickAfterWatchAds(s);
        },
        [self] {
            if (AdPaidItem* item = self.tryGet())
                item->AfterCloseAds();
        });
}

void AdPaidItem::PickAfterWatchAds(AdState state) {
    if (state != AdState::SUCCESS) {
        // An ad that failed to show never closes: the level would stay paused.
        if (state_ == State::WaitingForAd)
            state_ = State::Idle;
        Resume();
        return;
    }
    // Only Taken is turned away. Idle is valid here: a free item comes straight from pickItem, and
    // a close that arrived before the result has already put the state back.
    if (state_ == State::Taken)
        return;
    state_ = State::Taken;
    engine::GameObject* picker = this->picker();
    effects();
    pickEvent(picker);
    pick(picker);
    hide();
}

void AdPaidItem::AfterCloseAds() {
    // A close without a success makes the item available again; a Taken item stays taken.
    if (state_ == State::WaitingForAd)
        state_ = State::Idle;
    Resume();
}

void AdPaidItem::Resume() {
    if (!pausedForAd_)
        return;
    // Cleared before the toggle, so whichever of the result and the close comes second finds
    // nothing to resume.
    pausedForAd_ = false;
    // Resumes only a level that is still paused: one resumed meanwhile must not pause again.
    StickmanManager* session = StickmanManager::Instance().tryGet();
    if (session && !session->paused)
        return;
    Log::info("{}: the ad is over; resuming", gameObject()->name());
    kit::EngineEvent::trigger(kit::EngineEventType::TogglePause);
}

}  // namespace game
