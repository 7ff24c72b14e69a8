// The traps that answer a touch: what the player's contact (or a hit, or water) sets off, and
// what touching again does not.
#include <gtest/gtest.h>

#include "engine/animation/animation.hpp"
#include "engine/animation/animator.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/tilemap/map_prefabs.hpp"
#include "game/level/marker_prefabs.hpp"
#include "game/level/stickman_killzone.hpp"
#include "game/objects/destroy_on_collision.hpp"
#include "game/objects/drop_trap.hpp"
#include "game/objects/hammer.hpp"
#include "game/objects/trap.hpp"
#include "game/objects/trap_prefabs.hpp"
#include "game/objects/wall_crack.hpp"
#include "packages/tween/tweens.hpp"
#include "tests/game/objects/trap_fixture.hpp"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector2;

// The tests here share the fixture's clock of one 0.02 s step a frame, so a runFor(0.3) is 15
// steps.
class TrapContactTest : public test::TrapFixture {};

// Touches the trap once, follows it through its wait and its fall, then touches it again where it
// was built and checks that nothing starts over.
TEST_F(TrapContactTest, ADropTrapTouchedTwiceFallsOnceWithOneSound) {
    GameObject* o = built("Drop", {0.0f, 30.0f}, &TrapPrefabs::BuildDropTrap);
    auto* trap = o->getComponent<DropTrap>();
    // Set before the first step, since built() has already made the trap live and the step below
    // is the first frame it gets.
    trap->dropDelay = 0.5f;
    steps(1);
    EXPECT_TRUE(tween::isTweening(trap->trap->transform())) << "it trembles while it waits";
    touch(player->gameObject(), {0.0f, 30.45f});
    leave(player->gameObject());
    // The two runs of 0.3 s bracket the 0.5 s delay: about 0.3 s after the touch the trap must
    // still hang, about 0.6 s after it the fall must have begun.
    runFor(0.3);
    EXPECT_FALSE(trap->fallen()) << "it shakes first";
    runFor(0.3);
    ASSERT_TRUE(trap->fallen());
    EXPECT_EQ(sounding("sfx_drop"), 1);
    // Read once the fall has begun, so that the drop below is measured from the falling part
    // itself and not from where the trembling left it.
    const float fallingFrom = trap->trap->transform().position().y;
    runFor(0.5);
    EXPECT_LT(trap->trap->transform().position().y, fallingFrom - 0.5f) << "under gravity";

    // Touched again where it now is: it shakes, and nothing more.
    touch(player->gameObject(), {0.0f, 30.45f});
    runFor(1.0);
    // One body must be left after the second touch; a fall that gave the part a body again would
    // leave two.
    EXPECT_EQ(trap->trap->getComponents<engine::Rigidbody2D>().size(), 1u);
    // The count was 1 just after the fall and is 0 now, so the first sound has ended and a new one
    // would show.
    EXPECT_EQ(sounding("sfx_drop"), 0) << "no second drop sound";
}

TEST_F(TrapContactTest, ACrackedWallCrumblesAtThePlayersTouchOnly) {
    GameObject* o = built("Wall", {0.0f, 30.0f}, &TrapPrefabs::BuildWallCrack);
    auto* wall = o->getComponent<WallCrack>();
    steps(1);
    GameObject* crate = dynamicBox("Crate", {0.75f, 31.5f}, {0.3f, 0.3f});
    // Without gravity the crate stays where it was put through the steps below instead of falling
    // away from the wall before the check.
    crate->getComponent<engine::Rigidbody2D>()->setGravityScale(0.0f);
    steps(2);
    EXPECT_TRUE(o->activeSelf()) << "only the player breaks it";
    // The player comes from the left, while the crate still rests on the right, so the wall breaks
    // because of who touches it.
    touch(player->gameObject(), {-0.85f, 31.0f});
    EXPECT_FALSE(o->activeSelf());
    // Checked before it is dereferenced on the next line, as an ASSERT ends the test here. The
    // wall is already inactive by now, so the effect must not depend on it being active.
    ASSERT_NE(wall->crackBreak.tryGet(), nullptr);
    EXPECT_TRUE(wall->crackBreak->isPlaying()) << "the rubble outlives the wall";
}

TEST_F(TrapContactTest, ASpringTrapPlaysItsClipAtThePlayersTouch) {
    GameObject* o = built("Spring", {0.0f, 30.0f}, &TrapPrefabs::BuildTrap);
    auto* animation = o->getComponent<engine::Animation>();
    steps(1);
    EXPECT_FALSE(animation->isPlaying());
    touch(player->gameObject(), {0.0f, 30.5f});
    EXPECT_TRUE(animation->isPlaying("Spring"));
    runFor(0.2);
    // Comparing the whole list checks two things at once: there was exactly one kill, and its flag
    // was false.
    EXPECT_EQ(player->kills, std::vector<bool>{false}) << "the blades it raised kill";
}

// An object that breaks, as arrows do: its child breaks it and hides it.
class BreakingTest : public test::TrapFixture {
protected:
    // The body sits on Thing while the collider and the breaking component sit on its child Edge,
    // so a break has to reach up to the parent. Bits is an object apart, so hiding Thing does not
    // hide the burst, and with playOnAwake off a playing effect proves that the break started it.
    BreakingTest() {
        thing = dynamicBox("Thing", {0.0f, 30.0f}, {0.2f, 0.2f});
        thing->getComponent<engine::Rigidbody2D>()->setGravityScale(0.0f);
        GameObject* edge = GameObject::create("Edge");
        // False keeps Edge's local position of zero, which centres its 1.0 by 0.5 box on Thing at
        // (0, 30).
        edge->transform().setParent(&thing->transform(), false);
        edge->addComponent<engine::BoxCollider2D>()->setSize({1.0f, 0.5f});
        breaks = edge->addComponent<DestroyOnCollision>();
        GameObject* bits = GameObject::create("Bits");
        auto* p = bits->addComponent<engine::ParticleSystem>();
        p->main.playOnAwake = false;
        breaks->breakEffect = p;
    }
    GameObject* thing = nullptr;
    DestroyOnCollision* breaks = nullptr;
};

TEST_F(BreakingTest, ASolidHitHidesTheParentAndBurstsAtTheLowCorner) {
    breaks->breaksound = "sfx_break";
    // Edge's box reaches up to y = 30.25, so a wall centred at 30.3 overlaps it from the start and
    // nothing has to move for the hit.
    staticBox("Wall", {0.0f, 30.3f}, {2.0f, 0.2f});
    steps(2);
    EXPECT_FALSE(thing->activeSelf());
    ASSERT_TRUE(breaks->breakEffect->isPlaying());
    const engine::Vector3 corner = breaks->breakEffect->transform().position();
    // The low corner of a 1.0 by 0.5 box around (0, 30) is (0 - 0.5, 30 - 0.25), that is (-0.5,
    // 29.75).
    EXPECT_NEAR(corner.x, -0.5f, 0.05f);
    EXPECT_NEAR(corner.y, 29.75f, 0.05f) << "where it was when it hit";
    EXPECT_EQ(sounding("sfx_break"), 1);
}

TEST_F(BreakingTest, InWaterItBreaksAtTheFirstTouchAndWithoutASoundWhenItHasNone) {
    GameObject* water = GameObject::create("Water");
    water->transform().setPosition({0.0f, 35.0f, 0.0f});
    MarkerPrefabs::BuildWater(*water);
    // With the water five units above, two steps must leave the thing whole; this shows that the
    // break further down comes from the move into the water.
    steps(2);
    EXPECT_TRUE(thing->activeSelf());
    thing->transform().setPosition({0.0f, 35.0f, 0.0f});
    steps(2);
    EXPECT_FALSE(thing->activeSelf());
    EXPECT_TRUE(sounding().empty());
}

TEST_F(TrapContactTest, AHammerSwingsAtItsSpeedAndSoundsAtTheBottom) {
    GameObject* o = built("Hammer", {0.0f, 30.0f}, &TrapPrefabs::BuildHammer);
    // Given before the first step; the check after that step shows it passed on to the Animator.
    o->getComponent<Hammer>()->speed = 2.0f;
    steps(1);
    EXPECT_FLOAT_EQ(o->getComponent<engine::Animator>()->speed(), 2.0f);
    // The swing's events fire at 0.4 s and 1.2 s of its 1.6 s clip: 0.2 s here at twice the speed.
    runFor(0.15);
    // The first step and 0.15 s end short of the event at 0.2 s; 0.1 s more passes it but stays
    // well before the second one at 0.6 s.
    EXPECT_EQ(sounding("sfx_smash"), 0);
    runFor(0.1);
    EXPECT_EQ(sounding("sfx_smash"), 1);
}

// Every trap class a map can name is built by its prefab, with what kills carrying a kill zone:
// no trap harms through code of its own.
TEST_F(TrapContactTest, EveryTrapClassBuildsWithKillZonesOnItsDeadlyParts) {
    engine::MapPrefabs prefabs;
    TrapPrefabs::registerAll(prefabs);
    struct Case {
        const char* cls;
        int killZones;
    };
    const Case cases[] = {{"Trap", 1},     {"ArrowTrap", 0}, {"Arrow", 1},
                          {"BearTrap", 1}, {"DropTrap", 0},  {"SpikeTrap", 4},
                          {"Spike", 1},    {"Hammer", 1},    {"LogSpawner", 1},
                          {"Log", 1},      {"WallCrack", 0}, {"DragonHeadItem", 1}};
    // Fails when a trap class is registered without a row here, so the table has to grow with the
    // prefabs.
    EXPECT_EQ(prefabs.names().size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        const auto* build = prefabs.find(c.cls);
        ASSERT_NE(build, nullptr);
        GameObject* o = GameObject::create(c.cls);
        (*build)(*o);
        // No step is run, so this counts what the prefab itself makes: LogSpawner shows 1,
        // although its list holds five logs after its first step.
        EXPECT_EQ(static_cast<int>(o->getComponentsInChildren<StickmanKillzone>(true).size()),
                  c.killZones);
    }
}

}  // namespace
}  // namespace game
