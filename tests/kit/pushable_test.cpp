/*
 * Walks a figure into a box and checks how far the box is carried, that a wall stops it and that
 * it falls off an edge. The scenes are made of plain ground boxes, and the walker's move is set by
 * hand. A few steps run before each walk so that the bodies have settled, since distances are
 * counted from rest.
 */
#include "kit/platforms/pushable.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "kit/characters/character.hpp"
#include "kit/characters/character_horizontal_movement.hpp"
#include "tests/kit/kit_physics_fixture.hpp"

namespace kit {
namespace {

using engine::GameObject;
using engine::Vector2;

class PushableTest : public test::KitPhysicsFixture {
protected:
    Pushable* block(Vector2 at) {
        GameObject* o = ground("Block", at, {1, 1});
        return o->addComponent<Pushable>();
    }
    // A walker that does not read input: its move is set by hand.
    CharacterHorizontalMovement* walker(Vector2 at) {
        RaycastController* m = mover(at);
        GameObject* o = m->gameObject();
        // The extra components go on the mover's own object, which is off meanwhile so that input
        // reading is disabled before they become active.
        o->setActive(false);
        o->addComponent<Character>();
        auto* walk = o->addComponent<CharacterHorizontalMovement>();
        walk->setReadInput(false);
        walk->setWalkSpeed(4.0f);
        o->setActive(true);
        return walk;
    }
    static float x(const engine::Component* c) { return c->transform().position().x; }
};

TEST_F(PushableTest, MovesWithThePusherAndStopsAtWalls) {
    struct Case {
        const char* name;
        float startX;
        float move;
        // The left face of the wall; empty means there is none.
        std::optional<float> wallX;
        float expectedBlockX;
        bool pushing;
    };
    // The block starts at x = 0 on the floor; each case walks for one second, the first
    // 0.6 units of it up to the block.
    const Case cases[] = {
        {"pushed to the right", -1.6f, 1.0f, {}, 3.45f, true},
        {"pushed to the left", 1.6f, -1.0f, {}, -3.45f, true},
        {"half a walk pushes half as fast", -1.6f, 0.5f, {}, 1.45f, true},
        {"walking away leaves it", -1.6f, -1.0f, {}, 0.0f, false},
        {"stops at a wall, still pushed", -1.6f, 1.0f, 2.0f, 1.5f, true},
    };
    // At speed 4 the walker covers 4 units; less the gap of 0.6 that leaves about 3.4 for the
    // block, and half a walk leaves 2 - 0.6 = 1.4. With the wall's face at 2, the block's half
    // width of 0.5 stops it at 1.5.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearScene();
        ground("Floor", {0, -0.5f}, {40, 1});
        if (c.wallX)
            ground("Wall", {*c.wallX + 0.5f, 1}, {1, 2});
        Pushable* p = block({0, 0.52f});
        CharacterHorizontalMovement* walk = walker({c.startX, 1.05f});
        steps(10);
        ASSERT_TRUE(p->grounded());
        ASSERT_NEAR(x(p), 0.0f, 1e-4f);
        walk->setHorizontalMove(c.move);
        steps(50);
        EXPECT_NEAR(x(p), c.expectedBlockX, 0.1f);
        EXPECT_EQ(p->pusher() != nullptr, c.pushing);
        // The figure never ends up inside the block.
        EXPECT_GE(std::abs(x(walk) - x(p)), 0.98f);
    }
}

TEST_F(PushableTest, FallsOffALedgeAndLandsBelow) {
    ground("Ledge", {-5, -0.5f}, {10, 1});
    ground("Pit floor", {5, -3.5f}, {10, 1});
    Pushable* p = block({-0.6f, 0.52f});
    CharacterHorizontalMovement* walk = walker({-2.2f, 1.05f});
    steps(5);
    walk->setHorizontalMove(1.0f);
    bool fell = false;
    for (int i = 0; i < 100; ++i) {
        steps(1);
        // Sampled after each step, because the block is grounded both on the ledge and in the pit,
        // and the end state alone would not show the fall.
        fell = fell || !p->grounded();
    }
    EXPECT_TRUE(fell);
    EXPECT_TRUE(p->grounded());
    // The pit's top is at -3, and half the block is 0.5.
    EXPECT_NEAR(p->transform().position().y, -2.5f, 0.05f);
    // Probes sit at the bottom corners, raised by the offset.
    walk->setHorizontalMove(0.0f);
    steps(2);
    const Vector2 corner = Vector2{x(p), p->transform().position().y} - Vector2{0.5f, 0.5f};
    const float o = p->groundedRayOffset();
    // The offset moves the probes inwards as well as up, so the right one is 1 - o from the left
    // corner.
    EXPECT_NEAR((p->leftProbe() - corner - Vector2{o, o}).magnitude(), 0.0f, 1e-3f);
    EXPECT_NEAR((p->rightProbe() - corner - Vector2{1.0f - o, o}).magnitude(), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace kit
