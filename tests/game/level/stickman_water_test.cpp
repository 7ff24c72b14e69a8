/*
 * Checks whom the water drowns and how freezing changes its look. The fixture builds the water
 * from its prefab, then a test brings a figure onto it and takes it off again, and the outcome is
 * read from the fixture player's kill list rather than from the figure. The freezing test calls
 * SetFrozen directly and steps time to follow the ice sheet's alpha.
 */
#include "game/level/stickman_water.hpp"

#include <gtest/gtest.h>

#include "engine/particles/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/level/marker_prefabs.hpp"
#include "kit/characters/character.hpp"
#include "kit/characters/character_swap.hpp"
#include "tests/game/level/marker_fixture.hpp"

namespace game {
namespace {

class StickmanWaterTest : public test::MarkerFixture {
protected:
    StickmanWaterTest() {
        engine::GameObject* o = engine::GameObject::create("Water");
        MarkerPrefabs::BuildWater(*o);
        water = o->getComponent<StickmanWater>();
    }

    // A swappable kit figure of that order on its own weightless body.
    kit::Character* figure(int order) {
        // The figure starts away from the water, and without gravity it doesn't fall while steps
        // run.
        engine::GameObject* o = dynamicBox("Figure", kAway, {0.8f, 1.8f});
        o->getComponent<engine::Rigidbody2D>()->setGravityScale(0.0f);
        auto* c = o->addComponent<kit::Character>();
        o->addComponent<kit::CharacterSwap>()->setOrder(order);
        return c;
    }
    void dip(engine::GameObject* who) {
        touch(who, {0.0f, 0.0f});
        leave(who);
    }

    StickmanWater* water = nullptr;
};

TEST_F(StickmanWaterTest, KillsTheOrderItIsMeantFor) {
    struct Case {
        int oderPlayerType;
        int order;
        bool kills;
    };
    // -1 matches either order, while 0 and 1 kill only a figure of that same order: {0, 1} leaves
    // the list empty.
    const Case cases[] = {
        {-1, 0, true}, {-1, 1, true}, {0, 0, true}, {0, 1, false}, {1, 0, false}, {1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "OderPlayerType " << c.oderPlayerType << ", order " << c.order);
        water->OderPlayerType = c.oderPlayerType;
        // The player is shared by all rows, so a kill left from {-1, 0} would make the list too
        // long for {-1, 1}.
        player->kills.clear();
        player->dead = false;
        kit::Character* f = figure(c.order);
        dip(f->gameObject());
        // Water always drowns: the ordinary death, never the burst.
        EXPECT_EQ(player->kills, c.kills ? std::vector<bool>{false} : std::vector<bool>{});
        engine::GameObject::destroy(f->gameObject());
    }
}

TEST_F(StickmanWaterTest, IgnoresTheDeadAndWhatIsNoSwappableCharacter) {
    kit::Character* dead = figure(0);
    dead->setCondition(kit::ConditionState::Dead);
    dip(dead->gameObject());

    engine::GameObject* plain = figure(0)->gameObject();
    // Only the swap is removed; the Character stays, so this dip shows that a character alone
    // isn't enough.
    engine::Component::destroy(plain->getComponent<kit::CharacterSwap>());
    dip(plain);

    // The game's player without the kit's figure on it.
    dip(player->gameObject());
    EXPECT_TRUE(player->kills.empty());
}

TEST_F(StickmanWaterTest, FreezingShowsTheIceFadingInAndStopsTheBubbles) {
    engine::GameObject* ice = water->frozenSurface.get();
    auto* bubbles = water->gameObject()->getComponentInChildren<engine::ParticleSystem>();
    ASSERT_NE(bubbles, nullptr);
    // The rate has to start above zero, or finding it at zero after freezing would prove nothing.
    ASSERT_GT(bubbles->emission.rateOverTime.constant, 0.0f);
    EXPECT_FALSE(ice->activeSelf());

    water->SetFrozen(true);
    EXPECT_TRUE(water->frozen);
    EXPECT_TRUE(ice->activeSelf());
    EXPECT_EQ(sounding("sfx_freeze"), 1);
    EXPECT_EQ(bubbles->emission.rateOverTime.constant, 0.0f);
    auto* sheet = ice->getComponent<engine::SpriteRenderer>();
    EXPECT_FLOAT_EQ(sheet->color().a, 0.0f);
    steps(50);
    EXPECT_GT(sheet->color().a, 0.3f);
    EXPECT_LT(sheet->color().a, 1.0f);
    // This makes 105 steps since freezing: partly faded in at 50, fully opaque by now.
    steps(55);
    EXPECT_FLOAT_EQ(sheet->color().a, 1.0f);

    // The water still drowns what reaches it through the ice.
    kit::Character* f = figure(0);
    dip(f->gameObject());
    EXPECT_EQ(player->kills.size(), 1u);

    water->SetFrozen(false);
    EXPECT_FALSE(water->frozen);
    EXPECT_FALSE(ice->activeSelf());
}

}  // namespace
}  // namespace game
