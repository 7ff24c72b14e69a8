// The ad-paid pick against every answer the ad network can give: the grant, the pause around
// the ad, and what is left of the item.
#include "game/objects/ad_paid_item.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/render/sprites.hpp"
#include "game/data/assets_manager.hpp"
#include "game/data/config.hpp"
#include "game/level/stickman_manager.hpp"
#include "game/objects/live_item.hpp"
#include "game/objects/magnet_item.hpp"
#include "game/objects/pickup_prefabs.hpp"
#include "game/objects/skin_item.hpp"
#include "kit/characters/character.hpp"
#include "kit/events/engine_event.hpp"
#include "kit/events/event_bus.hpp"
#include "services/ads/ad_network.hpp"
#include "tests/game/level/session_fixture.hpp"

namespace game {
namespace {

using engine::GameObject;
using services::ShowOutcome;
using ItemState = AdPaidItem::State;

// Counts from its construction on, so where a test creates it decides which events are included.
class PauseCount : public kit::EventListener<kit::EngineEvent> {
public:
    PauseCount() { kit::EventBus::listen<kit::EngineEvent>(this); }
    void onEvent(const kit::EngineEvent& e) override {
        // The comparison adds 0 or 1. A TogglePause event has a type of its own and moves neither
        // counter.
        pauses += e.type == kit::EngineEventType::Pause;
        resumes += e.type == kit::EngineEventType::UnPause;
    }
    int pauses = 0;
    int resumes = 0;
};

// Picks are made by calling pickItem directly, without a physics contact, so a test decides how
// often and when the figure touches the item. Scripted answers go into net before the pick that is
// to meet them.
class AdPaidItemTest : public testing::SessionFixture {
protected:
    // A level with its session, the ads loaded, and a figure to pick with.
    void SetUp() override {
        StartAds();
        session = Enter("Level 5");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use session
        // without checking it again.
        ASSERT_NE(session, nullptr);
        // The Character component is what makes this object able to pick; the stone further down
        // has none and gets nothing.
        figure = GameObject::create("Figure");
        figure->setTag("Player");
        figure->addComponent<kit::Character>();
    }

    // The item is built while inactive and switched on afterwards, so it wakes with its parts in
    // place. Fields changed on the returned item come after its first frame; a setting needed
    // earlier must be made before activation, as the badge test does. The item returned may have
    // switched itself off already.
    template <class Item, class Build>
    Item* Place(Build build) {
        GameObject* o = GameObject::create("Item");
        o->setActive(false);
        build(*o);
        o->setActive(true);
        Frame(0.02);  // its first frame
        return o->getComponent<Item>();
    }

    // Until the ad has played out and every callback has run.
    void Settle() { Run(8.0); }

    StickmanManager* session = nullptr;
    GameObject* figure = nullptr;
};

TEST_F(AdPaidItemTest, EveryAdOutcomeGrantsOnlyAWatchedAdAndResumesOnce) {
    struct Case {
        const char* what;
        bool fill;
        ShowOutcome outcome;
        bool granted;
    };
    // Closing before the reward arrives still grants, because the ad was watched. A reward
    // reported twice must grant once: two lives, not four. Without fill the outcome is irrelevant,
    // since there is no ad to show.
    const Case cases[] = {
        {"watched", true, ShowOutcome::Watch, true},
        {"closed before the reward", true, ShowOutcome::ClosedBeforeReward, true},
        {"rewarded twice", true, ShowOutcome::RewardTwice, true},
        {"closed early", true, ShowOutcome::CloseEarly, false},
        {"failed to show", true, ShowOutcome::FailToShow, false},
        {"no fill", false, ShowOutcome::Watch, false},
    };
    for (const Case& c : cases) {
        // A second contact in the same step, as when both feet cross the trigger at once.
        for (int contacts : {1, 2}) {
            SCOPED_TRACE(std::string(c.what) + ", contacts " + std::to_string(contacts));
            if (!c.fill) {
                // The refusal applies to the load that follows the show below: that show uses up
                // the ad at hand, and its replacement fails to arrive.
                net.scriptLoad(services::AdKind::Rewarded, false);
                // Shown once so the rewarded ad reloads, and fails to fill.
                AdsManager::Instance()->ShowRewardAd_CallBack(AnalyticsManager::RewardFor::LiveItem,
                                                              [](auto) {});
                Settle();
                // Confirms the premise; with an ad still loaded this row would test a watched ad
                // instead.
                ASSERT_FALSE(AdsManager::Instance()->IsRewardAd_Loaded());
                // Scripted once more, so that a further load attempted around the pick finds no ad
                // either.
                net.scriptLoad(services::AdKind::Rewarded, false);
            } else {
                net.scriptShow(c.outcome);
            }
            auto* item = Place<LiveItem>([](GameObject& o) { PickupPrefabs::BuildLiveItem(o); });
            // Two instead of the default one, so that granting the default amount or granting
            // twice would both give a different total.
            item->NumberOfAddedLives = 2;
            const int lives = session->lives;
            // Created after the preparation for the no-fill row, whose own ad must not enter the
            // counts.
            PauseCount count;
            // The second call meets an item that is already waiting for its ad, and must neither
            // pause again nor add a second grant.
            for (int i = 0; i < contacts; ++i)
                item->pickItem(figure);
            EXPECT_TRUE(session->paused) << "paused for the ad";
            // Holds in the no-fill row as well: the refusal arrives later, during Settle, and not
            // inside pickItem.
            EXPECT_EQ(item->state(), ItemState::WaitingForAd);
            Settle();
            EXPECT_EQ(session->lives, lives + (c.granted ? 2 : 0));
            EXPECT_FALSE(session->paused);
            EXPECT_EQ(engine::Time::timeScale(), 1.0f);
            // One pause and one resume whatever the outcome and the number of contacts; a missing
            // resume would leave the level frozen.
            EXPECT_EQ(count.pauses, 1);
            EXPECT_EQ(count.resumes, 1);
            EXPECT_EQ(item->state(), c.granted ? ItemState::Taken : ItemState::Idle);
            EXPECT_EQ(item->gameObject()->activeSelf(), !c.granted) << "a taken item is gone";
            Run(1.5);  // the next ad loaded
        }
    }
}

TEST_F(AdPaidItemTest, AnIdleItemAsksAgainAtTheNextContact) {
    auto* item = Place<LiveItem>([](GameObject& o) { PickupPrefabs::BuildLiveItem(o); });
    const int lives = session->lives;
    net.scriptShow(ShowOutcome::CloseEarly);
    item->pickItem(figure);
    Settle();
    // Gives the next rewarded ad time to load, so that the second pick has one to show.
    Run(1.5);
    net.scriptShow(ShowOutcome::Watch);
    item->pickItem(figure);
    Settle();
    // One life, the item's default count: the first try, closed early, added nothing.
    EXPECT_EQ(session->lives, lives + 1);
    EXPECT_FALSE(session->paused);
}

TEST_F(AdPaidItemTest, AResumeDuringTheAdIsNotUndoneByTheClose) {
    auto* item = Place<MagnetItem>([](GameObject& o) { PickupPrefabs::BuildMagnetItem(o); });
    net.scriptShow(ShowOutcome::Watch);
    item->pickItem(figure);
    // The session is paused for the ad at this point, so the toggle resumes it. If the ad's close
    // toggled as well instead of resuming, the level would end up paused.
    kit::EngineEvent::trigger(kit::EngineEventType::TogglePause);  // the pause key, meanwhile
    ASSERT_FALSE(session->paused);
    Settle();
    EXPECT_FALSE(session->paused);
    // A magnet grants 40 s, as the free pick below shows. Up to 8 s may have run off during
    // Settle, leaving about 32, hence the bound of 30.
    EXPECT_GT(session->magnetTime, 30.0f) << "granted all the same";
}

TEST_F(AdPaidItemTest, FreeItemsAreTakenAtOnceWithoutAPause) {
    PauseCount count;
    auto* life = Place<LiveItem>([](GameObject& o) { PickupPrefabs::BuildLiveItem(o); });
    life->byAds = false;
    life->NumberOfAddedLives = 2;
    const int lives = session->lives;
    // Nothing runs between the pick and the checks, so the grant has to happen inside pickItem
    // itself.
    life->pickItem(figure);
    EXPECT_EQ(session->lives, lives + 2);
    EXPECT_FALSE(life->gameObject()->activeSelf());

    auto* magnet = Place<MagnetItem>([](GameObject& o) { PickupPrefabs::BuildMagnetItem(o); });
    magnet->byAds = false;
    magnet->pickItem(figure);
    // An exact 40 because no frame has passed since the pick to wear it down.
    EXPECT_FLOAT_EQ(session->magnetTime, 40.0f);
    EXPECT_EQ(count.pauses, 0);
}

TEST_F(AdPaidItemTest, BadgesAndCountFollowTheItemsSettings) {
    for (bool byAds : {true, false}) {
        // Built by hand instead of through Place, because byAds and the count must be set before
        // the item wakes and fills in its badges.
        GameObject* o = GameObject::create("Item");
        o->setActive(false);
        PickupPrefabs::BuildLiveItem(*o);
        auto* item = o->getComponent<LiveItem>();
        item->byAds = byAds;
        item->NumberOfAddedLives = 3;
        o->setActive(true);
        Frame(0.02);
        EXPECT_EQ(item->objAds->activeSelf(), byAds);
        EXPECT_EQ(item->objCollect->activeSelf(), !byAds);
        EXPECT_EQ(item->txtCountLive->text(), "+3");
    }
}

TEST_F(AdPaidItemTest, AFigureThatIsNoCharacterTakesNothing) {
    auto* item = Place<LiveItem>([](GameObject& o) { PickupPrefabs::BuildLiveItem(o); });
    GameObject* stone = GameObject::create("Stone");
    PauseCount count;
    item->pickItem(stone);
    EXPECT_EQ(item->state(), ItemState::Idle);
    EXPECT_EQ(count.pauses, 0);
}

// With no skin left locked the item has nothing to give: it goes, and never asks for an ad.
TEST_F(AdPaidItemTest, ASkinItemWithNoLockedSkinSwitchesItselfOff) {
    StartAssets();
    auto* item = Place<SkinItem>([](GameObject& o) { PickupPrefabs::BuildSkinItem(o); });
    EXPECT_FALSE(item->gameObject()->activeSelf());
    PauseCount count;
    // A direct call reaches the item even though its object is inactive, so this checks that the
    // item itself declines.
    item->pickItem(figure);
    Settle();
    EXPECT_EQ(count.pauses, 0);
}

TEST_F(AdPaidItemTest, ASkinItemOffersALockedSkinDrawnAtEachLoad) {
    AssetsManager* assets = StartAssets();
    // The loaded table is replaced by three known skins, so the set of possible offers is known
    // exactly.
    assets->skinDatas.clear();
    for (int id : {3, 4, 5}) {
        SkinData skin;
        skin.id = id;
        assets->skinDatas.Add(id, skin);
    }
    // Pictures are looked up by skin id, so ids up to 5 need six entries; 0 to 2 stay null.
    assets->imgSkins.assign(6, nullptr);
    // Three different pictures, coin for 3, heart for 4 and star for 5, so an item that drew one
    // skin and showed another would be noticed.
    const char* pictures[] = {"coin", "heart", "star"};
    for (int id : {3, 4, 5})
        assets->imgSkins[static_cast<std::size_t>(id)] = engine::Sprites::get(pictures[id - 3]);
    Config::SetUnlockSkin(4);
    std::set<int> offered;
    // Two skins remain locked. If both are equally likely, the chance that forty draws miss one of
    // them is 2 in 2^40, so a failure by bad luck is practically ruled out.
    for (int load = 0; load < 40; ++load) {
        auto* item = Place<SkinItem>([](GameObject& o) { PickupPrefabs::BuildSkinItem(o); });
        ASSERT_TRUE(item->gameObject()->activeSelf());
        offered.insert(item->skinId);
        EXPECT_EQ(item->imgSkin->sprite(),
                  assets->imgSkins[static_cast<std::size_t>(item->skinId)]);
        // Removed in each round so that the next load starts without the previous item.
        GameObject::destroy(item->gameObject());
    }
    EXPECT_EQ(offered, (std::set<int>{3, 5})) << "each locked skin, never the unlocked one";
}

}  // namespace
}  // namespace game
