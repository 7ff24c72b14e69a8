// Pickups met by a figure's contact: coins, fireworks and chimes.
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "game/data/config.hpp"
#include "game/data/game_layers.hpp"
#include "game/objects/coin_item.hpp"
#include "game/objects/firework.hpp"
#include "game/objects/live_item.hpp"
#include "game/objects/pickup_prefabs.hpp"
#include "game/objects/sound_on_collision.hpp"
#include "game/objects/txt_coin_explosion.hpp"
#include "kit/items/magnetic_item.hpp"
#include "tests/game/objects/trap_fixture.hpp"

namespace game {
namespace {

using engine::GameObject;

// Brings figures into contact with pickups built by PickupPrefabs and checks what the contact
// changes: the session's coins, the sounds playing, the coin burst and whether the item is still
// on. The fixture's touch and leave make and end a contact, and some checks sit between the two
// because entering and leaving have different effects. Steps run in between to let bursts and
// sounds finish before the next count.
class PickupContactTest : public test::TrapFixture {
protected:
    // The live copies of the coin burst (the template stays switched off).
    int Bursts() const {
        // Counts by text, so with COIN_ITEM at 50 only copies reading "+50" match. COIN_ITEM must
        // keep its value between the pickup and the count.
        int n = 0;
        for (auto* t : GameObject::findObjectsOfType<TxtCoinExplosion>(false))
            n += t->txtCoin->text() == "+" + std::to_string(Config::COIN_ITEM);
        return n;
    }
};

// The bot goes first and leaves again, so the coin is still there for the player and the 50 points
// can only come from the player's contact.
TEST_F(PickupContactTest, OnlyThePlayerTakesACoinForOnePointsEvent) {
    Config::COIN_ITEM = 50;
    GameObject* coin = built("Coin", {0.0f, 30.0f}, &PickupPrefabs::BuildCoinItem);
    ASSERT_NE(coin->getComponent<kit::MagneticItem>(), nullptr) << "a magnet draws it";
    steps(1);
    test::FakePlayer* bot = makePlayer("Bot", "Bot");
    touch(bot->gameObject(), {0.0f, 30.0f});
    leave(bot->gameObject());
    EXPECT_TRUE(coin->activeSelf()) << "a bot leaves it";
    EXPECT_EQ(session->coins, 0);

    touch(player->gameObject(), {0.0f, 30.0f});
    EXPECT_FALSE(coin->activeSelf());
    EXPECT_EQ(session->coins, 50);
    EXPECT_EQ(sounding("sfx_coin"), 1);
    EXPECT_EQ(Bursts(), 1);
    // Two seconds on, the total is read again: a second event for the same coin would show as 100.
    runFor(2.0);
    EXPECT_EQ(Bursts(), 0) << "the burst goes once played";
    EXPECT_EQ(session->coins, 50) << "one event for one coin";
}

// The figure's magnet reach is a wide trigger on the figure's body: it draws coins in, and only
// the figure's own collider picks them.
TEST_F(PickupContactTest, TheMagnetsReachPicksNothing) {
    GameLayers::defineAll();
    GameLayers::applyMagnetRule();
    GameObject* reach = GameObject::create("Magnet");
    reach->setLayer(GameLayers::kMagnet);
    reach->transform().setParent(&player->transform(), false);
    auto* box = reach->addComponent<engine::BoxCollider2D>();
    box->setSize({8.0f, 5.0f});
    box->setTrigger(true);
    GameObject* coin = built("Coin", {0.0f, 30.0f}, &PickupPrefabs::BuildCoinItem);
    GameObject* life = built("Life", {1.0f, 30.0f}, &PickupPrefabs::BuildLiveItem);
    life->getComponent<LiveItem>()->byAds = false;
    steps(1);
    // With the figure at x = 3 the 8 wide reach spans -1 to 7, over the coin at 0 and the life at
    // 1, while the figure itself stands 2 units from the nearer one.
    touch(player->gameObject(), {3.0f, 30.0f});
    EXPECT_TRUE(coin->activeSelf());
    EXPECT_TRUE(life->activeSelf());
    EXPECT_EQ(session->coins, 0);
}

TEST_F(PickupContactTest, AFireworkGoesOffOnLeavingAndOnlyOnce) {
    GameObject* o = built("Firework", {0.0f, 30.0f}, &PickupPrefabs::BuildFirework);
    auto* firework = o->getComponent<Firework>();
    steps(1);
    touch(player->gameObject(), {0.0f, 31.0f});
    EXPECT_FALSE(firework->activated) << "not on the way in";
    EXPECT_FALSE(firework->firework->isPlaying());
    leave(player->gameObject());
    EXPECT_TRUE(firework->activated);
    EXPECT_TRUE(firework->firework->isPlaying());
    EXPECT_EQ(sounding("sfx_explosion"), 1);
    // Lets the first burst and its sound run out. Otherwise they could still be playing at the
    // last checks and look like a second firing.
    runFor(3.0);
    touch(player->gameObject(), {0.0f, 31.0f});
    leave(player->gameObject());
    EXPECT_FALSE(firework->firework->isPlaying()) << "never twice";
    EXPECT_EQ(sounding("sfx_explosion"), 0);
}

// The prefab's chime has three clips and one touch must play just one of them, whichever it is, so
// the first check counts sounds without a name.
TEST_F(PickupContactTest, AChimeRingsForTriggersAndSolidHits) {
    GameObject* o = built("Chimes", {0.0f, 30.0f}, &PickupPrefabs::BuildSoundOnCollision);
    steps(1);
    touch(player->gameObject(), {0.0f, 31.6f});
    EXPECT_EQ(sounding().size(), 1u) << "one clip for the figure's touch";
    runFor(1.0);

    // A solid box dropping on a solid chime.
    GameObject* solid = staticBox("Chime Post", {10.0f, 30.0f}, {1.0f, 0.2f});
    // A list of one clip leaves no choice, so the sound can be checked by name.
    solid->addComponent<SoundOnCollision>()->collisionSound = {"sfx_win"};
    // The crate's underside is at 30.35 and the post's top at 30.1, so it falls a quarter unit
    // before it hits.
    dynamicBox("Crate", {10.0f, 30.5f}, {0.3f, 0.3f});
    runFor(0.5);
    EXPECT_EQ(sounding("sfx_win"), 1);
    EXPECT_EQ(o->getComponent<SoundOnCollision>()->collisionSound.size(), 3u);
}

}  // namespace
}  // namespace game
