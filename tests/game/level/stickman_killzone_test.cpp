/*
 * Checks whom a kill zone kills and what it passes on. Zones are built with the marker builder,
 * figures are moved onto them by position, and physics steps report the contact. The fake players
 * record each kill call with its fatal flag, so a test can tell which figure was hit, how often
 * and how. The last case also runs the level manager's respawn delay.
 */
#include "game/level/stickman_killzone.hpp"

#include <gtest/gtest.h>

#include "game/characters/stickman_swap.hpp"
#include "game/level/marker_prefabs.hpp"
#include "kit/characters/character.hpp"
#include "tests/game/level/marker_fixture.hpp"

namespace game {
namespace {

class StickmanKillzoneTest : public test::MarkerFixture {
protected:
    StickmanKillzone* zone(bool fatal, bool trigger) {
        engine::GameObject* o = engine::GameObject::create("Spikes");
        MarkerPrefabs::BuildKillzone(*o);
        o->getComponent<engine::BoxCollider2D>()->setTrigger(trigger);
        auto* z = o->getComponent<StickmanKillzone>();
        z->fatal = fatal;
        return z;
    }
};

TEST_F(StickmanKillzoneTest, KillsThePlayerByTriggerOrByContactPassingFatalOn) {
    struct Case {
        const char* name;
        bool trigger;
        bool fatal;
    };
    const Case cases[] = {
        {"trigger, fatal", true, true},
        {"trigger, not fatal", true, false},
        {"solid, fatal", false, true},
        {"solid, not fatal", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StickmanKillzone* z = zone(c.fatal, c.trigger);
        // The cases share one player, so its record and its dead flag are cleared before each
        // contact.
        player->kills.clear();
        player->dead = false;
        touch(player->gameObject(), {0.0f, 1.0f});
        // Compares the whole record: two physics steps of contact must give one kill, not one per
        // step.
        EXPECT_EQ(player->kills, std::vector<bool>{c.fatal});
        EXPECT_TRUE(player->dead);
        // The player is moved off first and the zone destroyed after that; the extra step runs
        // before the next case builds its own zone at the same place.
        leave(player->gameObject());
        engine::GameObject::destroy(z->gameObject());
        steps(1);
    }
}

TEST_F(StickmanKillzoneTest, OnlyThePlayerCountsAndTheKitsOwnKillingIsNotUsed) {
    zone(true, true);
    // It has a player component but not the "Player" tag, so the component alone must not make it
    // a victim.
    test::FakePlayer* other = makePlayer("Crate", "Untagged");
    touch(other->gameObject(), {0.0f, 0.5f});
    EXPECT_TRUE(player->kills.empty());
    EXPECT_TRUE(other->kills.empty());
    EXPECT_FALSE(other->dead);
}

// In a two-figure level the idle figure is untagged, yet a hole must not swallow it for good:
// it dies alone, costs nothing, and comes back at the checkpoint.
TEST_F(StickmanKillzoneTest, TheIdleFigureDiesAloneAndComesBackAtTheCheckpoint) {
    zone(false, true);
    engine::GameObject* checkpoint = engine::GameObject::create("Checkpoint");
    checkpoint->transform().setPosition({12.0f, 3.0f, 0.0f});
    level->currentCheckpoint = &checkpoint->transform();
    test::FakePlayer* idle = makePlayer("Partner", "Untagged");
    // This component is what sets the idle figure apart from the untagged crate in the test above.
    idle->gameObject()->addComponent<StickmanSwap>()->setOrder(1);
    touch(idle->gameObject(), {0.0f, 1.0f});
    EXPECT_EQ(idle->kills, std::vector<bool>{false});
    EXPECT_TRUE(player->kills.empty()) << "the player's figure lives on";
    // Moved to x = -40, so ending at x = 12 can come from the respawn alone.
    leave(idle->gameObject());
    // Turns the delay into 60ths of a second with five frames to spare: a delay of 2 would give 2
    // * 60 + 5 = 125 frames.
    frames(static_cast<int>(level->RespawnDelay * 60.0f) + 5, 1.0 / 60.0);
    EXPECT_FALSE(idle->dead);
    EXPECT_NEAR(idle->transform().position().x, 12.0f, 1e-3);
    EXPECT_TRUE(player->kills.empty());
}

}  // namespace
}  // namespace game
