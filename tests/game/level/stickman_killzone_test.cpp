/*
 * Touches killzones with a fake player and checks the kill it records. Trigger and solid colliders
 * must act alike, the fatal flag must arrive unchanged, and an object that is not the player must
 * be left alone.
 */
#include "game/level/stickman_killzone.hpp"

#include <gtest/gtest.h>

#include "game/level/marker_prefabs.hpp"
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
        player->kills.clear();
        // One player serves all four cases, so its record and dead flag are cleared; otherwise the
        // second case would also see the first kill.
        player->dead = false;
        touch(player->gameObject(), {0.0f, 1.0f});
        // Exactly one kill, carrying the zone's own flag: a zone that is not fatal still kills,
        // but passes false.
        EXPECT_EQ(player->kills, std::vector<bool>{c.fatal});
        EXPECT_TRUE(player->dead);
        leave(player->gameObject());
        engine::GameObject::destroy(z->gameObject());
        steps(1);
    }
}

TEST_F(StickmanKillzoneTest, OnlyThePlayerCountsAndTheKitsOwnKillingIsNotUsed) {
    zone(true, true);
    test::FakePlayer* other = makePlayer("Crate", "Untagged");
    touch(other->gameObject(), {0.0f, 0.5f});
    EXPECT_TRUE(player->kills.empty());
    EXPECT_TRUE(other->kills.empty());
    EXPECT_FALSE(other->dead);
}

}  // namespace
}  // namespace game
