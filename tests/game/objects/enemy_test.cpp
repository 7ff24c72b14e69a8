// The creatures' own motion: patrols, turns at walls, strikes and the spider's thread.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "game/data/game_layers.hpp"
#include "game/objects/enemy_follow_waypoint.hpp"
#include "game/objects/enemy_prefabs.hpp"
#include "game/objects/hedgehog.hpp"
#include "game/objects/plant.hpp"
#include "game/objects/snake.hpp"
#include "game/objects/spider.hpp"
#include "tests/game/objects/trap_fixture.hpp"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector2;

// Puts creatures on a stage of ground at y = 30 with a wall near each side and checks how they
// move and strike. A test builds a creature through its EnemyPrefabs function, advances the
// simulation in fixed steps, then reads its position, facing and the public fields of its
// component. The figure comes from the fixture and takes part only where a strike has to be set
// off. Times and distances follow from the speeds and stage sizes, so a change to the stage shifts
// the expected numbers too.
class EnemyTest : public test::TrapFixture {
protected:
    EnemyTest() {
        GameLayers::defineAll();
        // As the figure is: on the layer creatures pass through.
        player->gameObject()->setLayer(GameLayers::kPlayer);
        // Ground whose top is at y = 30, and walls at both ends.
        staticBox("Ground", {0.0f, 29.5f}, {40.0f, 1.0f}, GameLayers::kPlatforms);
        // Centred at x = -6 and 1 wide, so its inner face is at -5.5; the right wall mirrors it at
        // 5.5.
        staticBox("Wall Left", {-6.0f, 32.0f}, {1.0f, 4.0f}, GameLayers::kPlatforms);
        staticBox("Wall Right", {6.0f, 32.0f}, {1.0f, 4.0f}, GameLayers::kPlatforms);
    }

    // A waypoint is only a transform: a bare object at ground height, with no collider to stop a
    // walker.
    GameObject* Point(const char* name, float x) {
        GameObject* o = GameObject::create(name);
        o->transform().setPosition({x, 30.0f, 0.0f});
        return o;
    }
    static float X(GameObject* o) { return o->transform().position().x; }
    // The remainder folds the angle into -180 to 180 and abs drops the sign, so 350 reads as 10,
    // and -180 and 180 both read as 180. Checks near 0 or 180 then don't fail on the wrap.
    static float FacingY(GameObject* o) {
        return std::abs(std::remainder(o->transform().eulerAngles().y, 360.0f));
    }
};

// At 2 units/s it covers 2.5 units in 1.25 s, waits 1 s and turns at about 2.25 s. The checks at
// 1.3, 2.1 and 2.4 s fall just after the stop, late in the wait and just after the turn.
TEST_F(EnemyTest, APatrollerWaitsAtEachOfItsTwoWaypointsThenTurns) {
    GameObject* a = Point("A", -3.0f);
    GameObject* b = Point("B", 3.0f);
    GameObject* never = Point("C", 5.0f);
    GameObject* o = GameObject::create("Beetle");
    // Kept off while it is built and set up, so it is switched on with its speed, wait and
    // waypoints already in place.
    o->setActive(false);
    o->transform().setPosition({0.0f, 30.0f, 0.0f});
    EnemyPrefabs::BuildPatroller(*o);
    auto* walker = o->getComponent<EnemyFollowWaypoint>();
    walker->speed = 2.0f;
    walker->waitTime = 1.0f;
    walker->waypoint = {&a->transform(), &b->transform(), &never->transform()};
    o->setActive(true);

    // To B first: 2.5 units at 2 units/s.
    runFor(1.3);
    EXPECT_NEAR(X(o), 2.5f, 0.1f);
    EXPECT_TRUE(walker->waiting);
    EXPECT_FLOAT_EQ(walker->currentSpeed, 0.0f);
    EXPECT_NEAR(FacingY(o), 0.0f, 1.0f) << "it turns only after the wait";
    runFor(0.8);
    EXPECT_NEAR(X(o), 2.5f, 0.1f) << "still waiting";
    runFor(0.3);
    EXPECT_FALSE(walker->waiting);
    EXPECT_EQ(walker->currentWaypoint, 0);
    EXPECT_NEAR(FacingY(o), 180.0f, 1.0f);
    EXPECT_LT(X(o), 2.4f) << "on its way back";
    EXPECT_FLOAT_EQ(walker->currentSpeed, 2.0f);

    float furthest = X(o);
    // 600 steps of 0.02 s are 12 s. A leg of about 5 units takes 2.5 s plus the 1 s wait, so it
    // has time to come back to B and go on to C if it ever would.
    for (int i = 0; i < 600; ++i) {
        steps(1);
        furthest = std::max(furthest, X(o));
    }
    EXPECT_LT(furthest, 3.0f) << "C is never visited";
}

// From x = -2 at 1.5 units/s the stop near -4 comes after about 1.3 s. Even with the snake's 2 s
// rest, the walk resumes well inside the 8 s limit, which keeps the loop from running on if the
// walker never turns.
TEST_F(EnemyTest, WalkersStopAtAWallRestThenWalkAway) {
    struct Case {
        const char* kind;
        void (*build)(GameObject&);
        double rest;
    };
    const Case cases[] = {
        {"Hedgehog", &EnemyPrefabs::BuildHedgehog, 1.0},
        {"Snake", &EnemyPrefabs::BuildSnake, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        GameObject* o = built(c.kind, {-2.0f, 30.0f}, c.build);
        auto* walker = o->getComponent<EnemyWalker>();
        walker->speed = 1.5f;
        double t = 0.0, stopped = -1.0, resumed = -1.0;
        float stoppedAt = 0.0f;
        while (t < 8.0 && resumed < 0.0) {
            steps(1);
            t += engine::Time::kFixedDeltaTime;
            // Direction 0 means standing and 1 walking right. Only the first standing step is
            // recorded; -1 in stopped and resumed means not seen yet.
            if (stopped < 0.0 && walker->direction == 0) {
                stopped = t;
                stoppedAt = X(o);
            }
            if (stopped >= 0.0 && walker->direction == 1)
                resumed = t;
        }
        ASSERT_GE(stopped, 0.0) << "it saw the wall";
        // The wall's face is at -5.5: it stops 1.5 short of it.
        EXPECT_NEAR(stoppedAt, -4.0f, 0.1f);
        EXPECT_NEAR(resumed - stopped, c.rest, 0.05);
        EXPECT_NEAR(X(o), stoppedAt, 0.05f) << "it stood still meanwhile";
        EXPECT_NEAR(FacingY(o), 180.0f, 1.0f);
        runFor(1.0);
        EXPECT_NEAR(X(o), stoppedAt + 1.5f, 0.1f) << "walking away";
        GameObject::destroy(o);
    }
}

// The ground is 40 wide around x = 0 and ends at 20, so the walker starts half a unit from the
// edge, already beyond the right wall.
TEST_F(EnemyTest, AWalkerOffALedgeFalls) {
    GameObject* o = built("Hedgehog", {19.5f, 30.0f}, &EnemyPrefabs::BuildHedgehog);
    o->transform().setEulerAngles({0.0f, 180.0f, 0.0f});  // facing right, off the ground's end
    runFor(2.0);
    EXPECT_LT(o->transform().position().y, 28.0f);
}

TEST_F(EnemyTest, StrikesLastTheirTimeAndASnakeStandsStillMeanwhile) {
    struct Case {
        const char* kind;
        void (*build)(GameObject&);
        double strike;
    };
    const Case cases[] = {
        {"Snake", &EnemyPrefabs::BuildSnake, Snake::kStrikeSeconds},
        {"Plant", &EnemyPrefabs::BuildPlant, Plant::kStrikeSeconds},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        GameObject* o = built(c.kind, {0.0f, 30.0f}, c.build);
        steps(1);
        // One reader for both kinds: a plant has no Snake component, so the lookup gives null and
        // the Plant is read instead.
        auto attacking = [&] {
            if (auto* s = o->getComponent<Snake>())
                return s->attacking;
            return o->getComponent<Plant>()->attacking;
        };
        EXPECT_FALSE(attacking());
        touch(player->gameObject(), {-0.8f, 30.8f});
        const float x = X(o);
        EXPECT_TRUE(attacking());
        // Looks 0.08 s before the strike should end and, after 0.1 s more, 0.02 s past it, so both
        // a short and a long strike fail.
        runFor(c.strike - 0.08);
        EXPECT_TRUE(attacking());
        EXPECT_NEAR(X(o), x, 1e-4f) << "no step while striking";
        runFor(0.1);
        EXPECT_FALSE(attacking());
        leave(player->gameObject());
        GameObject::destroy(o);
        steps(1);
    }
}

// The tie is 3 units above the starting point. The thread's drawn height must equal the distance
// to the tie after each step, and the starting height turns out to be about the lowest point.
TEST_F(EnemyTest, TheSpidersThreadReachesItsTieAsItClimbsAndDrops) {
    GameObject* o = built("Spider", {0.0f, 34.0f}, &EnemyPrefabs::BuildSpider);
    auto* spider = o->getComponent<Spider>();
    steps(1);
    const Vector2 tie{0.0f, 37.0f};
    EXPECT_NEAR(spider->pointEnd.x, tie.x, 1e-4f);
    EXPECT_NEAR(spider->pointEnd.y, tie.y, 1e-4f);
    float shortest = 10.0f, longest = 0.0f;
    bool sawIdle = false, sawMove = false;
    for (int i = 0; i < 400; ++i) {
        steps(1);
        const Vector2 at = o->transform().position().xy();
        const float length = spider->spriteRenderer->size().y;
        ASSERT_NEAR(length, (tie - at).magnitude(), 1e-3f) << "step " << i;
        shortest = std::min(shortest, length);
        longest = std::max(longest, length);
        const auto* entry = spider->model->state()->current(0);
        ASSERT_NE(entry, nullptr);
        // Both flags need the animation and isMoving to agree within the same step; seeing each at
        // different times is not enough.
        sawIdle |= entry->animation->name == "idle" && !spider->isMoving;
        sawMove |= entry->animation->name == "move" && spider->isMoving;
    }
    EXPECT_LT(shortest, 0.1f) << "up at its tie";
    EXPECT_GT(longest, 2.9f) << "down at its lowest";
    EXPECT_TRUE(sawIdle);
    EXPECT_TRUE(sawMove);
}

}  // namespace
}  // namespace game
