// The platforms with the levels' own figure: what breaks them, what they carry and where to,
// how they turn and tip, and where a rider ends up when the ride ends in any way.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/hinge_joint2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/line_renderer.hpp"
#include "game/objects/broken_platform.hpp"
#include "game/objects/hanging_platform.hpp"
#include "game/objects/item_moving_platform.hpp"
#include "game/objects/object_no_rotate.hpp"
#include "game/objects/objest_set_child.hpp"
#include "game/objects/platform_prefabs.hpp"
#include "game/objects/rope.hpp"
#include "game/objects/seesaw.hpp"
#include "game/objects/spinning_platform.hpp"
#include "tests/game/objects/platform_fixture.hpp"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using P = PlatformPrefabs;

// Builds platforms through PlatformPrefabs, puts the figure on or near them and checks both sides:
// what the platform does and whom the figure rides. Most tests set the component's fields right
// after the prefab is switched on and before the first step or landing that uses them. Table tests
// call clearLevel for each row that needs a new scene, so one row leaves nothing for the next.
// Waits for a contact are loops with a step limit followed by an ASSERT, and later times are
// counted from the step where the contact was seen.
class PlatformTest : public test::PlatformFixture {
protected:
    // The z angle in (-180, 180].
    static float zOf(const engine::Transform& t) {
        // fmod keeps the sign and leaves a value between -360 and 360, so one turn either way is
        // enough: 350 becomes -10, and -190 becomes 170.
        float z = std::fmod(t.eulerAngles().z, 360.0f);
        if (z > 180.0f)
            z -= 360.0f;
        // Includes -180 itself, which becomes 180, so a half turn has one form only.
        if (z <= -180.0f)
            z += 360.0f;
        return z;
    }
};

// The figure reaches the plank from three sides, and only the landing may set shaking. The lambdas
// take the test as an argument because they run later, once the row's level and figure exist.
TEST_F(PlatformTest, ABrokenPlatformBreaksOnlyWhenLandedOnFromAbove) {
    struct Row {
        const char* how;
        Vector2 platform;
        Vector2 feet;
        std::function<void(PlatformTest&)> act;
        bool breaks;
    };
    const Row rows[] = {
        {"dropped onto from above",
         {0.0f, 2.0f},
         {0.0f, 4.0f},
         [](PlatformTest& t) { t.runFor(1.0); },
         true},
        {"jumped into from below",
         {0.0f, 2.1f},
         {0.0f, 0.0f},
         [](PlatformTest& t) {
             // The figure must be standing before SetJump, so that the jump starts from the floor.
             t.settle();
             t.player->SetJump();
             t.runFor(1.0);
         },
         false},
        // Its middle is above the plank's, but it walks into the plank's end.
        {"walked into from the side",
         {2.0f, 0.5f},
         {0.0f, 0.0f},
         [](PlatformTest& t) {
             t.settle();
             // The target lies inside the plank, so its end holds the figure back. walkTo gives up
             // after 100 steps and releases the key, so a blocked walk still ends.
             t.walkTo(1.9f);
             t.runFor(0.5);
         },
         false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.how);
        clearLevel();
        floor();
        GameObject* o = built("Broken", r.platform, &P::BuildBrokenPlatform);
        auto* platform = o->getComponent<BrokenPlatform>();
        figure(r.feet);
        r.act(*this);
        EXPECT_EQ(platform->shaking, r.breaks);
    }
}

// Counted from the landing, the box goes off at 0.5 s, comes back at 1.5 s and the platform is
// full size at 2.5 s. The checks come at 0.44, 0.54, 1.44, 1.54, 2.04 and 2.59 s, close around
// those moments.
TEST_F(PlatformTest, ABrokenPlatformFallsAfterItsDelayAndGrowsBackOnce) {
    floor();
    GameObject* o = built("Broken", {0.0f, 2.0f}, &P::BuildBrokenPlatform);
    auto* platform = o->getComponent<BrokenPlatform>();
    platform->breakDelay = 0.5f;
    platform->respawnDelay = 1.0f;
    figure({0.0f, 2.6f});
    // Stops on the very step the shaking begins, which is the zero of all the times below.
    for (int i = 0; i < 50 && !platform->shaking; ++i)
        steps(1);
    ASSERT_TRUE(platform->shaking) << "the landing breaks it";
    EXPECT_EQ(sounding("sfx_drop"), 1) << "one breaking sound for its three boards";
    auto* collider = o->getComponent<engine::BoxCollider2D>();

    runFor(0.44);
    EXPECT_TRUE(collider->enabled()) << "it trembles first";
    EXPECT_TRUE(player->grounded) << "standing on it while it trembles starts nothing more";
    runFor(0.1);
    EXPECT_FALSE(collider->enabled());
    EXPECT_TRUE(platform->collapsed());
    runFor(0.9);
    EXPECT_FALSE(collider->enabled()) << "gone for respawnDelay";
    EXPECT_LT(feet().y, 0.1f) << "the figure fell through to the floor";
    runFor(0.1);
    EXPECT_TRUE(collider->enabled()) << "back breakDelay + respawnDelay after the break began";
    EXPECT_FALSE(platform->shaking);
    EXPECT_LT(o->transform().localScale().x, 0.2f) << "growing from nothing";
    runFor(0.5);
    EXPECT_GT(o->transform().localScale().x, 0.3f);
    EXPECT_LT(o->transform().localScale().x, 1.0f);
    runFor(0.55);
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 1.0f) << "full size 1 s after it is back";
}

// The trip is 4.5 units in 1 s. The floor ends at x = 2, short of the platform, so the figure has
// to walk onto the deck, and that contact starts the trip.
TEST_F(PlatformTest, AOneWayMovingPlatformCarriesTheFigureOnceAndLetsGo) {
    floor(-20.0f, 2.0f);
    GameObject* end = GameObject::create("Destination");
    end->transform().setPosition({8.0f, 0.0f, 0.0f});
    GameObject* o = built("Mover", {3.5f, -0.15f}, &P::BuildItemMovingPlatform);
    auto* mover = o->getComponent<ItemMovingPlatform>();
    mover->destination = &end->transform();
    mover->duration = 1.0f;
    figure({0.0f, 0.0f});
    settle();
    inputManager->rightArrowDown();
    for (int i = 0; i < 100 && !mover->moved; ++i)
        steps(1);
    inputManager->rightArrowUp();
    ASSERT_TRUE(mover->moved) << "stepping on starts the trip";
    EXPECT_EQ(player->Riding(), &o->transform());
    // A few steps with the key released let the figure stop walking before its place on the deck
    // is measured; otherwise its own walk would count as slipping.
    steps(4);
    const float onDeck = at(player->gameObject()).x - at(o).x;
    // With the 4 steps above this is about 0.48 s into the trip: 3.5 + 4.5 * 0.48 = 5.66, within
    // 0.1 of the halfway point at 5.75.
    runFor(0.4);
    EXPECT_NEAR(at(o).x, 3.5f + 4.5f * 0.5f, 0.1f) << "linear, over duration";
    EXPECT_NEAR(at(player->gameObject()).x - at(o).x, onDeck, 0.05f)
        << "the rider keeps its place on the deck";
    runFor(0.6);
    EXPECT_TRUE(mover->finished());
    EXPECT_NEAR(at(o).x, 8.0f, 1e-3f);
    EXPECT_EQ(player->Riding(), nullptr) << "let go at the end";
    EXPECT_FALSE(o->getComponent<engine::BoxCollider2D>()->enabled());

    // Off and on again: it stays where it is.
    player->SetJump();
    // Long enough for the jump to end, so a trip started again by a new contact would show as a
    // change of x or as a ride.
    runFor(1.2);
    EXPECT_NEAR(at(o).x, 8.0f, 1e-3f);
    EXPECT_EQ(player->Riding(), nullptr);
}

// Each way takes 0.5 s, so at 0.6 s it is returning and at 1.1 s it is home. Only then is the door
// checked: the sign of angleRotate gives the motor its direction at a speed of 200, and an angle
// of 0 leaves the motor off.
TEST_F(PlatformTest, ARoundTripComesBackAndOpensItsDoor) {
    struct Row {
        float angleRotate;
        float motorSpeed;
        bool motorOn;
    };
    const Row rows[] = {{90.0f, 200.0f, true}, {-45.0f, -200.0f, true}, {0.0f, 0.0f, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.angleRotate);
        clearLevel();
        floor(-20.0f, 2.0f);
        GameObject* end = GameObject::create("Destination");
        end->transform().setPosition({3.5f, 3.0f, 0.0f});
        GameObject* door = built("Door", {12.0f, 3.0f}, &P::BuildHingeDoor);
        GameObject* o = built("Lift", {3.5f, -0.15f}, &P::BuildItemMovingPlatform);
        auto* mover = o->getComponent<ItemMovingPlatform>();
        mover->destination = &end->transform();
        mover->duration = 0.5f;
        mover->roundTrip = true;
        mover->rotateOnComplete = true;
        mover->angleRotate = r.angleRotate;
        mover->door1 = door->getComponent<engine::HingeJoint2D>();
        figure({3.5f, 0.2f});
        for (int i = 0; i < 50 && !mover->moved; ++i)
            steps(1);
        ASSERT_TRUE(mover->moved);
        runFor(0.6);
        EXPECT_FALSE(mover->finished()) << "on its way back";
        runFor(0.5);
        EXPECT_TRUE(mover->finished());
        EXPECT_NEAR(at(o).y, -0.15f, 1e-3f) << "back at its origin";
        const auto* hinge = door->getComponent<engine::HingeJoint2D>();
        EXPECT_EQ(hinge->useMotor(), r.motorOn);
        EXPECT_EQ(hinge->motor().motorSpeed, r.motorSpeed);
        // An angle of 0 has no sign to take, and a division by its size would give NaN; the speed
        // must be a plain 0.
        EXPECT_TRUE(std::isfinite(hinge->motor().motorSpeed));
        // One second at 200 degrees a second would pass 90 easily, so ending near the angle shows
        // that the door is held there and not just caught on its way.
        runFor(1.0);
        EXPECT_NEAR(hinge->jointAngle(), r.angleRotate, 3.0f) << "opened to its angle";
    }
}

// The rail runs from the start to the destination, both moved by the same small offset. The
// horizontal trip from (0, 2) to (6, 2) gives (-0.12, 1.98) and (5.88, 1.98); the vertical one
// swaps the two offsets. A diagonal trip has no points, so its offset is not used.
TEST_F(PlatformTest, AMovingPlatformDrawsARailOnlyForStraightTrips) {
    struct Row {
        const char* trip;
        Vector3 to;
        int points;
        Vector3 offset;
    };
    const Row rows[] = {
        {"horizontal", {6.0f, 2.0f, 0.0f}, 2, {-0.12f, -0.02f, 0.0f}},
        {"vertical", {0.0f, 6.0f, 0.0f}, 2, {-0.02f, -0.12f, 0.0f}},
        {"diagonal", {6.0f, 6.0f, 0.0f}, 0, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.trip);
        clearLevel();
        GameObject* end = GameObject::create("Destination");
        end->transform().setPosition(r.to);
        GameObject* o = built("Mover", {0.0f, 2.0f}, &P::BuildItemMovingPlatform);
        o->getComponent<ItemMovingPlatform>()->destination = &end->transform();
        steps(1);
        const auto* rail = o->getComponent<engine::LineRenderer>();
        // An ASSERT, because the points are read by index just below and must exist.
        ASSERT_EQ(rail->positionCount(), r.points);
        if (r.points == 2) {
            EXPECT_EQ(rail->getPosition(0), Vector3(0.0f, 2.0f, 0.0f) + r.offset);
            EXPECT_EQ(rail->getPosition(1), r.to + r.offset);
        }
    }
}

// A quarter takes 1 / speed seconds: at 0.5 that is 2 s, so 3 s give 135 degrees, which also shows
// that the turn goes on past the first quarter. At 2 clockwise, 1 s gives two quarters, or -180.
TEST_F(PlatformTest, ASpinningPlatformTurnsAQuarterEveryOneOverSpeedSeconds) {
    struct Row {
        float speed;
        bool clockwise;
        double after;
        float turned;
    };
    const Row rows[] = {
        {0.5f, false, 2.0, 90.0f},
        {0.5f, false, 3.0, 135.0f},
        {0.5f, true, 2.0, -90.0f},
        {2.0f, true, 1.0, 180.0f},
        // A quarter turn over 1 / 0 seconds would be no turn at all: it holds still.
        {0.0f, false, 2.0, 0.0f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message()
                     << r.speed << (r.clockwise ? " clockwise" : "") << " after " << r.after);
        clearLevel();
        GameObject* o = built("Spinner", {0.0f, 3.0f}, &P::BuildSpinningPlatform);
        auto* spinner = o->getComponent<SpinningPlatform>();
        spinner->speed = r.speed;
        spinner->clockwise = r.clockwise;
        steps(1);  // its first frame starts the turn
        runFor(r.after);
        EXPECT_EQ(spinner->spinning(), r.speed > 0.0f);
        const float z = zOf(o->transform());
        // The cosine of the difference is 1 for equal angles whatever whole turns lie between
        // them, so -180 matches the table's 180. The tolerance of 1e-3 allows about 2.6 degrees.
        EXPECT_NEAR(std::cos((z - r.turned) / 57.29578f), 1.0f, 1e-3f) << "at " << z;
        EXPECT_TRUE(std::isfinite(z));
    }
}

// The figure lands right of the middle at x = 2.3, which turns the plank clockwise, so z goes down
// from 0 and shows as values just under 360 in angle().
TEST_F(PlatformTest, ASeesawTipsUnderTheFigureAndHoldsAtItsLimit) {
    floor();
    GameObject* o = built("Seesaw", {0.0f, 1.0f}, &P::BuildSeesaw);
    auto* seesaw = o->getComponent<Seesaw>();
    seesaw->angleLimit = 15.0f;
    seesaw->smoothness = 1.0f;
    figure({2.3f, 1.4f});
    // Waits for the landing, at most 40 steps. The angle taken next is the one at the first
    // contact, so the tilt over three steps is the rider's doing: more than 0.5 degrees a step.
    for (int i = 0; i < 40 && seesaw->collisionCount == 0; ++i)
        steps(1);
    ASSERT_EQ(seesaw->collisionCount, 1);
    const float before = zOf(o->transform());
    steps(3);
    EXPECT_LT(zOf(o->transform()), before - 1.5f) << "clockwise, right of the middle";
    runFor(1.0);
    EXPECT_NEAR(seesaw->angle(), 345.0f, 1.0f) << "held at 360 - angleLimit";
    EXPECT_GT(seesaw->lastAngularVelocity, 0.6f) << "standing near the right end";
}

// Calls SettledAngle directly, with no steps run, so each row depends only on the angle passed in
// and the fields set here. Angles are in the 0 to 360 form: 350 is a clockwise lean of 10, and the
// limits are 15 and 345.
TEST_F(PlatformTest, ASeesawLeftAloneSettlesAsTheFrameRuleSays) {
    GameObject* o = built("Seesaw", {0.0f, 1.0f}, &P::BuildSeesaw);
    auto* seesaw = o->getComponent<Seesaw>();
    seesaw->angleLimit = 15.0f;
    // With nobody aboard this is the amount added to the lean in one call: 10 becomes 10.5 and 350
    // becomes 349.5.
    seesaw->lastAngularVelocity = 0.5f;
    struct Row {
        const char* lean;
        float z;
        float settled;
    };
    const Row rows[] = {
        {"counter-clockwise, on its way", 10.0f, 10.5f},
        {"counter-clockwise, at its limit: it stops there", 15.0f, 15.0f},
        {"counter-clockwise, past its limit", 40.0f, 15.0f},
        {"clockwise, on its way", 350.0f, 349.5f},
        // Clamped to 345 and tipped once more: the clockwise side rests a step past its limit.
        {"clockwise, at its limit", 345.0f, 344.5f},
        {"clockwise, past its limit", 300.0f, 344.5f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.lean);
        EXPECT_FLOAT_EQ(seesaw->SettledAngle(r.z), r.settled);
    }
    // Set by hand to stand for a rider. The extra tip is then left out and only the clamp remains,
    // so 300 gives 345 here instead of 344.5.
    seesaw->collisionCount = 1;
    EXPECT_FLOAT_EQ(seesaw->SettledAngle(10.0f), 10.0f) << "a rider's tilt is only clamped";
    EXPECT_FLOAT_EQ(seesaw->SettledAngle(300.0f), 345.0f);
}

// The riders' exits: each leaves the figure in the scene where it was, riding nothing.
TEST_F(PlatformTest, ARiderGetsOffAtOnceHoweverTheRideEnds) {
    struct Row {
        const char* how;
        std::function<void(PlatformTest&, GameObject& platform)> end;
        Vector2 endsNear;  // where the figure is just after, x only when y is NaN
    };
    // NaN can't be mistaken for a real position, but it is not equal even to itself, so it has to
    // be found with isnan and not by comparison.
    const float kAny = std::nanf("");
    const Row rows[] = {
        {"it jumps", [](PlatformTest& t, GameObject&) { t.player->SetJump(); }, {kAny, kAny}},
        {"it dies",
         [](PlatformTest& t, GameObject&) { t.player->KillPlayer(false); },
         {kAny, kAny}},
        {"it respawns",
         [](PlatformTest& t, GameObject&) {
             GameObject* point = GameObject::create("Checkpoint");
             point->transform().setPosition({-10.0f, 0.0f, 0.0f});
             // The figure dies while still riding and respawns in the same call, with no step
             // between, so the ride must be dropped before the new position is used.
             t.player->KillPlayer(false);
             t.player->Respawn(&point->transform());
         },
         {-10.0f, 0.0f}},
        {"the platform is destroyed",
         [](PlatformTest&, GameObject& platform) { GameObject::destroy(&platform); },
         {kAny, kAny}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.how);
        clearLevel();
        floor(-20.0f, 2.0f);
        GameObject* end = GameObject::create("Destination");
        end->transform().setPosition({3.5f, 6.0f, 0.0f});
        GameObject* o = built("Lift", {3.5f, -0.15f}, &P::BuildItemMovingPlatform);
        auto* mover = o->getComponent<ItemMovingPlatform>();
        mover->destination = &end->transform();
        // Three seconds for the trip, so after the 1 s run the lift is still on its way and each
        // exit happens in mid-ride. It goes straight up, which is why x alone can show that the
        // figure kept its place.
        mover->duration = 3.0f;
        figure({3.5f, 1.0f});
        runFor(1.0);
        ASSERT_EQ(player->Riding(), &o->transform());
        const Vector2 before = at(player->gameObject());
        // Both are tested after the exit to see whether the object still exists. The last row
        // destroys the platform, so o may be used below only if this Ref still holds.
        const engine::Ref<GameObject> platform(o);
        const engine::Ref<PlayerController> rider(player);
        r.end(*this, *o);
        steps(1);
        ASSERT_TRUE(rider) << "the figure outlives its ride";
        EXPECT_EQ(player->Riding(), nullptr);
        EXPECT_TRUE(player->gameObject()->activeInHierarchy());
        if (platform) {
            EXPECT_FALSE(player->gameObject()->transform().isChildOf(&o->transform()));
        }
        if (std::isnan(r.endsNear.y)) {
            EXPECT_NEAR(at(player->gameObject()).x, before.x, 0.2f) << "its world pose kept";
        } else {
            EXPECT_NEAR(at(player->gameObject()).x, r.endsNear.x, 0.05f)
                << "at the respawn point, not under the platform";
            // Another second shows that nothing pulls the figure back to the lift at x = 3.5, and
            // lets it come to rest on the floor.
            runFor(1.0);
            EXPECT_NEAR(at(player->gameObject()).x, r.endsNear.x, 0.05f) << "and stays there";
            EXPECT_LT(feet().y, 0.1f);
        }
    }
}

// While the figure stands on the plank it rides the plank; once it walks off it is given to the
// plank's parent's parent, or to none if the chain is shorter. The three rows cover zero, one and
// two ancestors.
TEST_F(PlatformTest, ObjectsThatSetTheRiderAsTheirChildHandItToTheirGrandparent) {
    struct Row {
        const char* tree;
        int depth;  // ancestors above the ridden object
    };
    const Row rows[] = {{"no parent", 0}, {"a parent only", 1}, {"a grandparent", 2}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.tree);
        clearLevel();
        floor();
        GameObject* top = nullptr;
        GameObject* parent = nullptr;
        // Builds the chain from the top down, each new object under the one before. With a depth
        // of 1 the only object is named Grandparent but is the plank's parent, so the expected
        // result is still null.
        for (int i = 0; i < r.depth; ++i) {
            GameObject* a = GameObject::create(i == 0 ? "Grandparent" : "Parent");
            if (parent)
                a->transform().setParent(&parent->transform(), false);
            top = top ? top : a;
            parent = a;
        }
        GameObject* plank =
            kinematicBox("Plank", {0.0f, 1.0f}, {3.0f, 0.3f}, GameLayers::kMovingPlatforms);
        // True keeps the world pose, so the plank stays where the figure is about to land.
        if (parent)
            plank->transform().setParent(&parent->transform(), true);
        auto* carrier = plank->addComponent<ObjestSetChild>();
        figure({0.0f, 1.3f});
        runFor(0.5);
        ASSERT_EQ(player->Riding(), &plank->transform()) << "standing on it, it rides";
        // The plank is 3 wide and ends at x = 1.5, so reaching 3 takes the figure off it. The
        // short run after this lets the contact end.
        walkTo(3.0f);
        runFor(0.3);
        // Without a grandparent the figure goes back to the scene's root.
        engine::Transform* grandparent = r.depth == 2 ? &top->transform() : nullptr;
        EXPECT_EQ(carrier->Grandparent(), grandparent);
        EXPECT_EQ(player->Riding(), grandparent);
    }
}

TEST_F(PlatformTest, AnObjectThatDoesNotTurnStaysLevelOnATurningParent) {
    GameObject* hub = built("Hub", {0.0f, 3.0f}, &P::BuildSpinningPlatform);
    hub->getComponent<SpinningPlatform>()->speed = 1.0f;
    GameObject* seat =
        kinematicBox("Seat", {1.5f, 3.0f}, {1.0f, 0.2f}, GameLayers::kMovingPlatforms);
    seat->transform().setParent(&hub->transform(), true);
    seat->addComponent<ObjectNoRotate>();
    runFor(0.5);
    EXPECT_NEAR(zOf(hub->transform()), 45.0f, 2.0f);
    EXPECT_NEAR(zOf(seat->transform()), 0.0f, 1e-3f);
    EXPECT_NEAR(at(seat).y, 3.0f + 1.5f * std::sin(45.0f / 57.29578f), 0.05f)
        << "carried round by the hub";
}

TEST_F(PlatformTest, RopesHangAPlatformThatSwingsFromItsStartingPush) {
    GameObject* plank = built("Hanging", {0.0f, 4.0f}, &P::BuildHangingPlatform);
    // Set before the first step, in time for the push given at the start.
    plank->getComponent<HangingPlatform>()->ForceOnStart = 30.0f;
    Rope* ropes[2];
    for (int i = 0; i < 2; ++i) {
        const float x = i == 0 ? -1.3f : 1.3f;
        GameObject* o = GameObject::create("Rope");
        o->transform().setPosition({x, 8.0f, 0.0f});
        ropes[i] = o->addComponent<Rope>();
        // Points relative to the rope's object: from its place at y = 8 down 4 units to y = 4, the
        // height of the plank. At half a unit a rod that makes 8 rods and, counting both ends, 9
        // points.
        ropes[i]->path = {{0.0f, 0.0f}, {0.0f, -4.0f}};
    }
    steps(1);
    for (Rope* rope : ropes) {
        EXPECT_EQ(rope->segments().size(), 8u) << "rods of at most half a unit";
        EXPECT_EQ(rope->worldPoints().size(), 9u);
    }
    runFor(0.3);
    EXPECT_LT(at(plank).x, -0.05f) << "pushed up and to the left";
    // By now it has swung for over 3 s. The loose bound on x allows for the swing, while the tight
    // one on y would fail at once if a rope let go.
    runFor(3.0);
    EXPECT_NEAR(at(plank).y, 4.0f, 0.3f) << "held by its ropes";
    EXPECT_NEAR(at(plank).x, 0.0f, 1.5f);
    const auto points = ropes[0]->worldPoints();
    EXPECT_NEAR(points.front().y, 8.0f, 0.05f) << "pinned to the world at the top";
}

}  // namespace
}  // namespace game
