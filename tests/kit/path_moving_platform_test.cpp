/*
 * Moves a platform along a three-point path and checks where it is after a set time, under direct
 * requests and under each cycle option. Expected positions follow from a start at x = 10, points
 * at 10, 14 and 18, and 2 units a second, so one leg takes 2 s. The first test keeps one platform
 * through a chain of requests, while the second clears the scene and builds a new one for each
 * case. Time passes in whole physics steps through the fixture.
 */
#include "kit/platforms/path_moving_platform.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/physics/rigidbody2d.hpp"
#include "tests/kit/kit_physics_fixture.hpp"

namespace kit {
namespace {

using engine::GameObject;
using engine::Vector2;

class PathMovingPlatformTest : public test::KitPhysicsFixture {
protected:
    // Starts at (10, 0) with points 0, 4 and 8 units to the right, at 2 units a second.
    PathMovingPlatform* makePlatform(bool moveOnStart,
                                     CycleOption cycle = CycleOption::BackAndForth) {
        auto* o = GameObject::create("Platform");
        // Inactive while it is set up, so the path and the move-on-start choice are in place when
        // the platform goes active.
        o->setActive(false);
        o->transform().setPosition({10, 0, 0});
        o->addComponent<engine::BoxCollider2D>()->setSize({3, 0.5f});
        auto* p = o->addComponent<PathMovingPlatform>();
        p->setPathPoints({{0, 0}, {4, 0}, {8, 0}});
        p->setMovementSpeed(2.0f);
        p->setMoveOnStart(moveOnStart);
        p->setCycleOption(cycle);
        o->setActive(true);
        return p;
    }
    static float x(PathMovingPlatform* p) { return p->transform().position().x; }
    // One second is 50 steps.
    void seconds(float s) { steps(static_cast<int>(s * 50.0f + 0.5f)); }
};

TEST_F(PathMovingPlatformTest, EndAndStartRequestsAndReversal) {
    struct Step {
        const char* name;
        std::function<void(PathMovingPlatform&)> request;
        float wait;
        float expectedX;
        bool moving;
    };
    // The rows run on one platform and each starts where the last one ended, so their order
    // matters. From 18, 1 s back gives 16, another 0.5 s gives 15, turning round for 0.5 s gives
    // 16, and 2 s more is enough to stop at 18.
    const std::vector<Step> steps = {
        {"waits for a request", {}, 1.0f, 10.0f, false},
        {"towards the end stops on the last point", [](auto& p) { p.moveTowardsEnd(); }, 5.0f,
         18.0f, false},
        {"towards the end again stays", [](auto& p) { p.moveTowardsEnd(); }, 1.0f, 18.0f, false},
        {"towards the start, part way", [](auto& p) { p.moveTowardsStart(); }, 1.0f, 16.0f, true},
        {"the same request on the way changes nothing", [](auto& p) { p.moveTowardsStart(); }, 0.5f,
         15.0f, true},
        {"the other request on the way turns it back", [](auto& p) { p.moveTowardsEnd(); }, 0.5f,
         16.0f, true},
        {"and it ends where it turned towards", {}, 2.0f, 18.0f, false},
        {"towards the start reaches the first point", [](auto& p) { p.moveTowardsStart(); }, 5.0f,
         10.0f, false},
        {"speed 0 holds it on the way",
         [](auto& p) {
             // With speed 0 the platform stays at 10 but still counts as moving. The next row
             // gives no new request, just the speed, and the remembered one takes it to 12 in 1 s.
             p.moveTowardsEnd();
             p.setMovementSpeed(0.0f);
         },
         1.0f, 10.0f, true},
        {"the speed given back carries on", [](auto& p) { p.setMovementSpeed(2.0f); }, 1.0f, 12.0f,
         true},
    };
    PathMovingPlatform* p = makePlatform(false);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // Rows that just wait hold an empty function, and calling one would throw.
        if (s.request)
            s.request(*p);
        seconds(s.wait);
        EXPECT_NEAR(x(p), s.expectedX, 0.05f);
        EXPECT_EQ(p->moving(), s.moving);
    }
}

TEST_F(PathMovingPlatformTest, CyclesPausesAndReportsItsSpeed) {
    struct Case {
        const char* name;
        CycleOption cycle;
        float pause;
        float wait;
        float expectedX;
    };
    // The end is 4 s away, so after 5 s both the turning and the looping platform are 2 units back
    // from 18, at 16. With a 1 s pause, 3 s leaves time for one 4-unit leg, so the last row
    // expects 14 where an unpaused platform would be at 16.
    const Case cases[] = {
        {"back and forth turns at the end", CycleOption::BackAndForth, 0.0f, 5.0f, 16.0f},
        {"a loop jumps back towards the first point", CycleOption::Loop, 0.0f, 5.0f, 16.0f},
        {"once stops at the end", CycleOption::OnlyOnce, 0.0f, 6.0f, 18.0f},
        {"pauses hold it at each point", CycleOption::BackAndForth, 1.0f, 3.0f, 14.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearScene();
        PathMovingPlatform* p = makePlatform(true, c.cycle);
        p->setPauseAtPoints(c.pause);
        seconds(c.wait);
        EXPECT_NEAR(x(p), c.expectedX, 0.05f);
    }
    // The loop heads from the last point straight to the first, 8 units back, and on.
    clearScene();
    PathMovingPlatform* loop = makePlatform(true, CycleOption::Loop);
    // 4 s to the last point and 0.5 s on the way back: the speed is negative and the target is the
    // first point, with the middle one skipped.
    seconds(4.5f);
    EXPECT_NEAR(loop->currentSpeed().x, -2.0f, 1e-3f);
    EXPECT_EQ(loop->targetPoint(), 0);
    // 8.5 s in total: back at 10 after 8 s, then 0.5 s towards the second point, which gives 11.
    seconds(4.0f);
    EXPECT_NEAR(x(loop), 11.0f, 0.05f);
    EXPECT_EQ(loop->targetPoint(), 1);

    // Still is zero; the body moves by velocity so riders are carried.
    clearScene();
    PathMovingPlatform* idle = makePlatform(false);
    seconds(0.5f);
    EXPECT_EQ(idle->currentSpeed(), engine::Vector3());
    idle->moveTowardsEnd();
    seconds(0.5f);
    auto* body = idle->getComponent<engine::Rigidbody2D>();
    EXPECT_TRUE(body->isKinematic());
    EXPECT_NEAR(body->velocity().x, 2.0f, 1e-3f);
    EXPECT_NEAR(idle->currentSpeed().x, 2.0f, 1e-3f);
}

}  // namespace
}  // namespace kit
