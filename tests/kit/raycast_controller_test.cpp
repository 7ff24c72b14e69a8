/*
 * Drops a box-shaped mover into small levels and checks which sides it reports as touching, where
 * it stops and what it stands on. Most of this is one table: each row adds its pieces to a common
 * floor, drives the mover for some steps and compares the flags left by the last one. The other
 * tests cover riding a moving platform and how the obstacle mask is chosen. Forces are set before
 * a step and results are read after it. Expected positions come from the level's edges and the
 * mover's half size, 0.5 by 1.
 */
#include "kit/controller/raycast_controller.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/physics/rigidbody2d.hpp"
#include "tests/kit/kit_physics_fixture.hpp"

namespace kit {
namespace {

using engine::GameObject;
using engine::Vector2;

class RaycastControllerTest : public test::KitPhysicsFixture {};

// The floor's top is at y = 0 in every case; a mover standing on it has its centre at
// about 1 (half its height, plus the skin).
struct Case {
    const char* name;
    // Adds the row's own pieces; the floor is already there when it runs.
    std::function<void(RaycastControllerTest&)> build;
    Vector2 start;
    // Horizontal force given again before each step; negative walks left.
    float walk;
    // Vertical force given once before the first step; 0 means no jump.
    float jump;
    int frames;
    // This flag and the three below are compared after the last step, so they describe where the
    // mover ended up and not what it touched on the way.
    bool grounded;
    bool left;
    bool right;
    bool above;
    // Checks beyond the flags; may be empty.
    std::function<void(RaycastController&)> check;
    // Last and defaulted, so that rows can leave it out; one row turns it off.
    bool collisions = true;
};

TEST_F(RaycastControllerTest, FlagsAndStopsAgainstTheLevel) {
    const std::vector<Case> cases = {
        {"lands on flat ground",
         [](auto&) {},
         {0, 3},
         0,
         0,
         60,
         true,
         false,
         false,
         false,
         [](RaycastController& m) {
             EXPECT_NEAR(m.transform().position().y, 1.0f, 0.05f);
             EXPECT_EQ(m.speed(), Vector2());
             EXPECT_EQ(m.standingOn()->name(), "Floor");
             EXPECT_FLOAT_EQ(m.groundAngle(), 0.0f);
         }},
        {"walks into a wall on the right",
         [](auto& f) {
             f.ground("Wall", {4, 2}, {1, 4});
         },
         {0, 1.1f},
         5,
         0,
         60,
         true,
         false,
         true,
         false,
         [](RaycastController& m) {
             // The wall's near face is at 4 - 0.5 = 3.5, and half the mover's width puts its
             // centre at 3.
             EXPECT_NEAR(m.transform().position().x, 3.0f, 0.05f);
             EXPECT_FLOAT_EQ(m.speed().x, 0.0f);
         }},
        {"walks into a wall on the left",
         [](auto& f) {
             f.ground("Wall", {-4, 2}, {1, 4});
         },
         {0, 1.1f},
         -5,
         0,
         60,
         true,
         true,
         false,
         false,
         [](RaycastController& m) { EXPECT_NEAR(m.transform().position().x, -3.0f, 0.05f); }},
        {"a wall it stands beside is seen without moving",
         [](auto& f) {
             // The face is at 1 - 0.5 = 0.5, right at the edge of a mover standing at x = 0, and
             // with no walk force the flag has to come from looking sideways at rest.
             f.ground("Wall", {1.0f, 2}, {1, 4});
         },
         {0, 1.1f},
         0,
         0,
         10,
         true,
         false,
         true,
         false,
         {}},
        {"jumps into a ceiling",
         [](auto& f) {
             f.ground("Ceiling", {0, 3.5f}, {6, 1});
         },
         {0, 1.05f},
         0,
         12,
         5,
         false,
         false,
         false,
         true,
         [](RaycastController& m) {
             // The ceiling's underside is at 3.5 - 0.5 = 3, so a centre 1 below the mover's top
             // stops at 2. The row lasts 5 steps, short enough to read the flag while the mover is
             // still up there.
             EXPECT_NEAR(m.transform().position().y, 2.0f, 0.05f);
             EXPECT_LE(m.speed().y, 0.0f);
         }},
        {"walks up a gentle slope",
         [](auto& f) {
             f.ramp({1, 0}, 10, 30);
         },
         {0, 1.05f},
         4,
         0,
         50,
         true,
         false,
         false,
         false,
         [](RaycastController& m) {
             const float x = m.transform().position().x;
             EXPECT_GT(x, 3.0f);
             // The lower front corner rides on the slope.
             EXPECT_NEAR(m.groundAngle(), 30.0f, 0.5f);
             // The corner is 0.5 ahead of the centre and tan 30 is about 0.577, so the bound is
             // loose on purpose of neither skin nor rounding: at x = 4 the centre should be near
             // 3.02, and the bound asks for 2.5.
             EXPECT_GT(m.transform().position().y, 1.0f + (x - 1.0f) * 0.5f);
         }},
        {"a slope past the limit is a wall",
         [](auto& f) {
             f.ramp({1, 0}, 3, 60);
         },
         {0, 1.05f},
         4,
         0,
         50,
         true,
         false,
         true,
         false,
         [](RaycastController& m) {
             // The front corner stops at the foot of the ramp, x = 1, so the centre stays at 0.5
             // and does not climb.
             EXPECT_NEAR(m.transform().position().x, 0.5f, 0.05f);
             EXPECT_NEAR(m.transform().position().y, 1.0f, 0.05f);
         }},
        {"walks down a slope without leaving it",
         [](auto& f) {
             f.ramp({-10, 0}, 10, 30);
             f.ground("High", {-15, 5.7735f - 0.5f}, {10, 1});
         },
         {-9.0f, 5.7735f + 1.05f},
         3,
         0,
         40,
         true,
         false,
         false,
         false,
         [](RaycastController& m) { EXPECT_NEAR(m.groundAngle(), 30.0f, 0.5f); }},
        {"jumps up through a one-way platform and lands on it",
         [](auto& f) {
             f.ground("Ledge", {0, 2.5f}, {4, 0.5f}, KitLayers::kOneWayPlatforms);
         },
         {0, 1.05f},
         0,
         14,
         120,
         true,
         false,
         false,
         false,
         [](RaycastController& m) {
             // The ledge's top is at 2.5 + 0.25 = 2.75, and the mover's half height makes 3.75. To
             // get there it must pass the ledge from below, as it starts with its head under it.
             EXPECT_NEAR(m.transform().position().y, 3.75f, 0.05f);
             EXPECT_EQ(m.standingOn()->name(), "Ledge");
         }},
        {"falls through everything with collisions off",
         [](auto&) {},
         {0, 1.05f},
         0,
         0,
         20,
         false,
         false,
         false,
         false,
         [](RaycastController& m) {
             // The floor is there in this row as well, so a centre below 0 means the mover went
             // into it.
             EXPECT_LT(m.transform().position().y, 0.0f);
             EXPECT_EQ(m.standingOn(), nullptr);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Movers and level pieces of the row before would otherwise get in the way of this one.
        clearScene();
        ground("Floor", {0, -0.5f}, {40, 1});
        c.build(*this);
        RaycastController* m = mover(c.start);
        m->setCollisionsOn(c.collisions);
        if (c.jump > 0.0f)
            m->setVerticalForce(c.jump);
        for (int i = 0; i < c.frames; ++i) {
            m->setHorizontalForce(c.walk);
            steps(1);
        }
        EXPECT_EQ(m->grounded(), c.grounded);
        EXPECT_EQ(m->collidingLeft(), c.left);
        EXPECT_EQ(m->collidingRight(), c.right);
        EXPECT_EQ(m->collidingAbove(), c.above);
        if (c.check)
            c.check(*m);
    }
}

TEST_F(RaycastControllerTest, RidesAMovingPlatform) {
    // The floor's top is 10 units below the platform's, so a rider that slips off is far out of
    // tolerance and can't pass by standing on something at the same height.
    ground("Floor", {0, -10.5f}, {40, 1});
    auto* platform =
        kinematicBox("Platform", {0, -0.25f}, {4, 0.5f}, layer(KitLayers::kMovingPlatforms));
    RaycastController* m = mover({0, 1.1f});
    steps(10);
    ASSERT_TRUE(m->grounded());
    ASSERT_EQ(m->standingOn(), platform);

    struct Leg {
        const char* name;
        Vector2 velocity;
    };
    const Leg legs[] = {{"sideways", {2, 0}}, {"up", {0, 1.5f}}, {"down", {-1, -1}}};
    for (const Leg& leg : legs) {
        SCOPED_TRACE(leg.name);
        platform->getComponent<engine::Rigidbody2D>()->setVelocity(leg.velocity);
        // Two steps let the new velocity take hold before the offset is taken as the reference.
        steps(2);
        const Vector2 offset = at(m->gameObject()) - at(platform);
        steps(25);
        EXPECT_TRUE(m->grounded());
        EXPECT_EQ(m->standingOn(), platform);
        // Compares the offset between the two, not positions. In 25 steps, or 0.5 s, the sideways
        // leg moves the platform by 1 unit, so a mover left behind would miss the 0.05 tolerance
        // by far.
        EXPECT_NEAR((at(m->gameObject()) - at(platform) - offset).magnitude(), 0.0f, 0.05f);
        EXPECT_NEAR(m->worldSpeed().x, leg.velocity.x, 1e-3f);
        EXPECT_NEAR(m->worldSpeed().y, leg.velocity.y, 1e-3f);
        // The mover's own speed stays zero while it is carried; the platform's velocity shows in
        // worldSpeed alone.
        EXPECT_EQ(m->speed(), Vector2());
    }
}

TEST_F(RaycastControllerTest, LayerMasksComeFromNamesUnlessPinned) {
    RaycastController* m = mover({0, 5});
    EXPECT_EQ(m->obstacleMask(),
              engine::Layers::mask({"Platforms", "MovingPlatforms", "OneWayPlatforms"}));
    // Two empty masks would also be equal, so this makes sure the bit for Platforms is really set.
    EXPECT_NE(m->obstacleMask() & (1u << layer("Platforms")), 0u);
    // A mask set by hand replaces the one made from names, so just bit 3 is left.
    m->setObstacleMask(1u << 3);
    EXPECT_EQ(m->obstacleMask(), 1u << 3);
    // Its own box turned trigger, carried by a weightless body.
    EXPECT_TRUE(m->getComponent<engine::BoxCollider2D>()->isTrigger());
    EXPECT_FLOAT_EQ(m->getComponent<engine::Rigidbody2D>()->gravityScale(), 0.0f);
}

}  // namespace
}  // namespace kit
