/*
 * Drives a player figure through the shared fixture and checks the controller's ground rays,
 * running, jumping, dying, winning, drop bursts and skins. Tests build level boxes, place the
 * figure, and settle it where it has to start at rest. They then feed key events or call the
 * controller, and advance either with frame(), which runs no physics, or with steps(), whose
 * physics ticks last 0.02 seconds. Table-driven tests rebuild the level for each row so that a
 * death or a win cannot leak into the next. The angle test needs no scene and stands outside the
 * fixture.
 */
#include "game/characters/player_controller.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/animation/animator.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/render/renderer.hpp"
#include "engine/util/debug_draw.hpp"
#include "game/data/assets_manager.hpp"
#include "kit/characters/character.hpp"
#include "kit/items/jumper.hpp"
#include "kit/items/kill_on_touch.hpp"
#include "packages/skeleton/skeleton_renderer.hpp"
#include "tests/game/characters/player_fixture.hpp"

namespace game::test {
namespace {

using engine::GameObject;
using engine::Vector2;

// Adds nothing to the fixture; it only gives these tests their own suite name, while level, figure
// and input state live in PlayerFixture.
class PlayerControllerTest : public PlayerFixture {};

// Pillars a tenth wide under the left edge, the right edge or the middle of a figure that
// hovers just above them with gravity off: each row names which pillars stand.
TEST_F(PlayerControllerTest, GroundRaysAndWhichObjectCountsAsStoodOn) {
    // The rows fix the order in which rays win when several hit: left, then right, then middle.
    // With right and middle both standing the answer is "Right"; with all three it is "Left".
    struct Row {
        const char* what;
        bool left, right, middle;
        const char* standingOn;  // null: airborne
    };
    const Row rows[] = {
        {"nothing below", false, false, false, nullptr},
        {"middle only", false, false, true, "Middle"},
        {"right only", false, true, false, "Right"},
        {"left only", true, false, false, "Left"},
        {"right before middle", false, true, true, "Right"},
        {"left before the others", true, true, true, "Left"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        clearLevel();
        // Pillars are centred exactly under the figure's edges, so half of each 0.1 width lies
        // beneath it. Their centre at y -0.5 and height of 1 put the tops at y 0, a gap of 0.05
        // below the figure.
        const float half = PlayerPrefab::kWidth * 0.5f;
        if (r.left)
            ground("Left", {-half, -0.5f}, {0.1f, 1.0f});
        if (r.right)
            ground("Right", {half, -0.5f}, {0.1f, 1.0f});
        if (r.middle)
            ground("Middle", {0.0f, -0.5f}, {0.1f, 1.0f});
        figure({0.0f, 0.05f});
        // Without gravity the figure stays at its hover height, so the rays decide the result and
        // not a body coming to rest on a pillar.
        body().setGravityScale(0.0f);
        steps(3);
        EXPECT_EQ(player->grounded, r.standingOn != nullptr);
        if (r.standingOn) {
            // ASSERT leaves the test here when nothing is stood on, because the next line
            // dereferences StandingOn.
            ASSERT_TRUE(player->StandingOn);
            EXPECT_EQ(player->StandingOn->name(), r.standingOn);
        }
        // Checked in the airborne row too, so the animator flag has to follow the controller in
        // both directions.
        EXPECT_EQ(player->animator->getBool("Grounded"), player->grounded);
    }
}

// Both boxes fill the same space under the figure, and each fails for a different reason: the
// crate is solid but on the Default layer, while the pad is on the fixture's usual ground layer
// but is a trigger. If either counted, grounded would be true.
TEST_F(PlayerControllerTest, ObjectsOffTheGroundLayersAndTriggersAreNotGround) {
    ground("Crate", {0.0f, -0.5f}, {3.0f, 1.0f}, "Default");
    GameObject* pad = ground("Pad", {0.0f, -0.5f}, {3.0f, 1.0f});
    pad->getComponent<engine::BoxCollider2D>()->setTrigger(true);
    figure({0.0f, 0.05f});
    body().setGravityScale(0.0f);
    steps(3);
    EXPECT_FALSE(player->grounded);
}

TEST_F(PlayerControllerTest, RunsAtItsSpeedFacesTheInputAndStopsAtOnceOnRelease) {
    floor();
    figure();
    settle();
    // Settling on the floor must not start the level timer; the same flag is expected to be true
    // once the figure has run.
    EXPECT_FALSE(session->levelStarted);

    inputManager->leftArrowDown();
    steps(10);
    EXPECT_FLOAT_EQ(body().velocity().x, -player->speed);
    // Facing is carried by the sign of the x scale, so turning left mirrors the figure without
    // changing its size.
    EXPECT_EQ(player->transform().localScale(), engine::Vector3(-1.0f, 1.0f, 1.0f));
    EXPECT_EQ(player->runParticle[0]->transform().localScale(), engine::Vector3(-1.0f, 1.0f, 1.0f));
    EXPECT_EQ(player->runParticle[1]->transform().localScale(), engine::Vector3::one())
        << "only the first dust turns with the figure";
    EXPECT_FLOAT_EQ(player->runParticle[0]->emission.rateOverDistance.constant, 3.0f);
    EXPECT_FLOAT_EQ(player->animator->getFloat("Speed"), player->speed);
    EXPECT_TRUE(session->levelStarted);

    inputManager->leftArrowUp();
    frame();  // no physics step: only the controller can have stopped it
    EXPECT_FLOAT_EQ(body().velocity().x, 0.0f);
    EXPECT_EQ(player->transform().localScale().x, -1.0f) << "keeps facing where it ran";

    inputManager->rightArrowDown();
    frame();
    // One frame is enough to go from standing to full speed: the controller sets the horizontal
    // velocity outright and does not build it up.
    EXPECT_FLOAT_EQ(body().velocity().x, player->speed);
    EXPECT_EQ(player->transform().localScale().x, 1.0f);
}

TEST_F(PlayerControllerTest, AWallInFrontLeavesTheVelocityAloneUntilTheFigureTurnsAway) {
    floor();
    ground("Wall", {3.0f, 2.0f}, {1.0f, 4.0f});  // its face at x = 2.5
    figure({1.0f, 0.0f});
    settle();
    inputManager->rightArrowDown();
    // Forty steps are 0.8 seconds, enough to run from x 1 into the wall and keep pushing against
    // it with the key still held.
    steps(40);
    EXPECT_TRUE(player->wallAhead());
    // The figure's centre may come no closer than half its width to the face at 2.5; the extra
    // 0.02 allows for slight overlap at the contact.
    EXPECT_LE(at(player->gameObject()).x, 2.5f - PlayerPrefab::kWidth * 0.5f + 0.02f);
    EXPECT_TRUE(player->getComponent<kit::CharacterController>()->collidingRight());

    // Whatever the contact left is not overwritten while the wall is there.
    body().setVelocity({0.25f, 0.0f});
    // The right key is still held, so a controller that ignored the wall would write its run speed
    // here. A value of 0.25 is also not zero, so a frame that merely stopped the figure would fail
    // as well.
    frame();
    EXPECT_FLOAT_EQ(body().velocity().x, 0.25f);

    inputManager->rightArrowUp();
    inputManager->leftArrowDown();
    // The wall check looks the way the input points, so turning left clears it at once although
    // the figure still stands next to the wall.
    frame();
    EXPECT_FLOAT_EQ(body().velocity().x, -player->speed);
    EXPECT_FALSE(player->wallAhead());
}

TEST_F(PlayerControllerTest, WithDebugLinesOnTheCastsAreDrawn) {
    floor();
    // Centre 0.85 less half the width of 1 puts the face at x 0.35.
    ground("Wall", {0.85f, 2.0f}, {1.0f, 4.0f});  // its face just ahead of the figure
    figure();
    settle();
    std::vector<engine::DebugDraw::Line> lines;
    // The sink holds a reference to the local vector, so it must be removed before the test
    // returns. That happens right after the one recorded frame and ahead of the ASSERT, which
    // could leave early.
    engine::DebugDraw::setSink([&](const engine::DebugDraw::Line& l) { lines.push_back(l); });
    frame();
    engine::DebugDraw::setSink({});
    ASSERT_TRUE(player->wallAhead());
    // Lines are told apart by colour alone, so the counts below depend on each kind of cast
    // keeping a colour of its own.
    auto drawn = [&](engine::Color c) {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const engine::DebugDraw::Line& l) { return l.color == c; });
    };
    EXPECT_EQ(drawn(engine::Color::green()), 3) << "three ground rays, all on the floor";
    EXPECT_EQ(drawn(engine::Color::white()), 4) << "the box where the wall check starts";
    EXPECT_EQ(drawn(engine::Color::red()), 4) << "the box where it met the wall";
    EXPECT_EQ(drawn(engine::Color::blue()), 1) << "the wall's normal";
}

TEST_F(PlayerControllerTest, InputWhileDeadOrWonMovesNothingAndStartsNoTimer) {
    struct Row {
        const char* what;
        std::function<void(PlayerController&)> stop;
    };
    // Both ways of stopping the figure must have the same effect on input, so they share one set
    // of checks.
    const Row rows[] = {
        {"dead", [](PlayerController& p) { p.KillPlayer(false); }},
        {"won", [](PlayerController& p) { p.SetWin(2); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        standOnFreshFloor();
        r.stop(*player);
        // The key goes down only after the figure is dead or has won, and the jump is requested
        // while it is still held, so running and jumping are both refused in one pass.
        inputManager->rightArrowDown();
        steps(5);
        player->SetJump();
        steps(5);
        EXPECT_FLOAT_EQ(body().velocity().x, 0.0f);
        EXPECT_NEAR(feet().y, 0.0f, 0.02f) << "no jump";
        EXPECT_FALSE(player->jumped);
        EXPECT_FALSE(session->levelStarted);
        // Letting go and running one more step keeps a held key from carrying over into the next
        // row.
        inputManager->rightArrowUp();
        steps(1);
    }
}

TEST_F(PlayerControllerTest, EitherMovingOrJumpingStartsTheLevelTimer) {
    struct Row {
        const char* what;
        // Takes the fixture and not the player, because the table is built before
        // standOnFreshFloor has made that row's figure; f.player is read only when the action
        // runs.
        std::function<void(PlayerFixture&)> act;
        bool started;
    };
    const Row rows[] = {
        {"standing still", [](PlayerFixture&) {}, false},
        {"running", [](PlayerFixture& f) { f.inputManager->rightArrowDown(); }, true},
        {"jumping", [](PlayerFixture& f) { f.inputManager->jumpButtonDown(); }, true},
        {"jumping by call", [](PlayerFixture& f) { f.player->SetJump(); }, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        standOnFreshFloor();
        r.act(*this);
        steps(2);
        EXPECT_EQ(session->levelStarted, r.started);
        // Both controls are released whichever one the row used, so the next row starts from no
        // input.
        inputManager->rightArrowUp();
        inputManager->jumpButtonUp();
        steps(1);
    }
}

TEST_F(PlayerControllerTest, JumpsFromTheGroundAndASecondRequestOnlyInsideTheRayPause) {
    floor();
    figure();
    settle();
    // A jump is an impulse, so the speed it gives is force divided by mass. Measuring against this
    // keeps the test valid when either value is retuned.
    const float launch = player->jumpForce / body().mass();

    inputManager->jumpButtonDown();
    // No physics step runs here, so gravity has not yet slowed the launch and the speed can be
    // compared almost exactly.
    frame();
    EXPECT_TRUE(player->jumped);
    EXPECT_TRUE(player->animator->getBool("Jumped"));
    EXPECT_NEAR(body().velocity().y, launch, 1e-3f);
    EXPECT_EQ(sounding("sfx_jump"), 1);
    inputManager->jumpButtonUp();

    // Still inside the pause: the figure counts as grounded, so the request is honoured and
    // starts the impulse from a standing vertical speed again.
    steps(2);
    EXPECT_TRUE(player->grounded);
    EXPECT_FLOAT_EQ(player->runParticle[0]->emission.rateOverDistance.constant, 0.0f)
        << "no dust trailing up into the air";
    EXPECT_LT(body().velocity().y, launch);
    // The vertical speed goes back to launch and not to nearly twice that, which shows that the
    // old upward speed is dropped before the impulse is applied.
    player->SetJump();
    EXPECT_NEAR(body().velocity().y, launch, 1e-3f);

    // Once the rays are back in the air, it is refused.
    steps(8);
    EXPECT_FALSE(player->grounded);
    const float vy = body().velocity().y;
    // A refused request must leave the rising or falling speed exactly as it was, so the value
    // read just before is the expected one.
    player->SetJump();
    EXPECT_FLOAT_EQ(body().velocity().y, vy);
}

TEST_F(PlayerControllerTest, LandingSoundsOncePerLanding) {
    floor();
    figure({0.0f, 2.0f});
    // Minus one means not landed yet; it ends the loop at the first grounded step and lets the
    // ASSERT tell a landing apart from 60 steps without one.
    int landedAt = -1;
    for (int i = 0; i < 60 && landedAt < 0; ++i) {
        steps(1);
        if (player->grounded)
            landedAt = i;
    }
    ASSERT_GE(landedAt, 0);
    EXPECT_EQ(sounding("sfx_land"), 1);
    EXPECT_FALSE(player->jumped);
    steps(25);  // half a second on the ground: the sound is over and not started again
    EXPECT_TRUE(player->grounded);
    EXPECT_EQ(sounding("sfx_land"), 0);

    player->SetJump();
    // Waits for the sound and not for grounded, because grounded stays true for a few steps after
    // a jump begins and the loop would end before the figure had left the floor.
    for (int i = 0; i < 60 && sounding("sfx_land") == 0; ++i)
        steps(1);
    EXPECT_TRUE(player->grounded);
    EXPECT_EQ(sounding("sfx_land"), 1) << "the second landing sounds again";
}

TEST_F(PlayerControllerTest, AFatalDeathBurstsAndHidesAnOrdinaryOneStaysVisible) {
    struct Row {
        bool fatal;
        int drops;
        bool visible;
        const char* clip;
    };
    // The fatal row's 60 drops are as many as PlayDrops(2.0f) adds in the buffer test below; an
    // ordinary death emits none and leaves the renderer on.
    for (const Row& r : {Row{true, 60, false, "sfx_pop"}, Row{false, 0, true, "sfx_death"}}) {
        SCOPED_TRACE(r.fatal ? "fatal" : "ordinary");
        standOnFreshFloor();
        player->KillPlayer(r.fatal);
        EXPECT_TRUE(player->dead);
        EXPECT_TRUE(player->animator->getBool("Dead"));
        EXPECT_EQ(player->DropParticles->particleCount(), r.drops);
        EXPECT_EQ(player->renderer->enabled(), r.visible);
        engine::AudioSource* s = source(r.clip);
        ASSERT_NE(s, nullptr);
        EXPECT_FLOAT_EQ(s->spatialBlend(), 1.0f);
        EXPECT_FLOAT_EQ(s->maxDistance(), 15.0f);
        EXPECT_FALSE(s->loop());

        // The second call is fatal in both rows. If it got through, the ordinary row would gain
        // drops where zero are expected, and the fatal row would go beyond 60.
        player->KillPlayer(true);
        EXPECT_EQ(player->DropParticles->particleCount(), r.drops) << "dying twice does nothing";
        steps(2);
        EXPECT_EQ(player->getComponent<kit::Character>()->condition(), kit::ConditionState::Dead);
    }
}

TEST_F(PlayerControllerTest, RespawnBringsBackOnlyADeadFigure) {
    floor();
    figure();
    settle();
    GameObject* point = GameObject::create("Checkpoint");
    point->transform().setPosition({-4.0f, 3.0f, 0.0f});

    // The living figure's position is kept for an exact comparison, since a respawn that is
    // refused must not move it at all.
    const Vector2 before = at(player->gameObject());
    player->Respawn(&point->transform());
    EXPECT_EQ(at(player->gameObject()), before) << "alive: nothing happens";

    player->KillPlayer(true);
    // A recognisable falling speed is set so that the check after the respawn can tell a kept
    // velocity from one reset to zero.
    body().setVelocity({0.0f, -2.0f});
    player->Respawn(&point->transform());
    EXPECT_FALSE(player->dead);
    EXPECT_FALSE(player->animator->getBool("Dead"));
    EXPECT_TRUE(player->renderer->enabled());
    // The point marks the feet; the figure's position is its middle.
    EXPECT_EQ(at(player->gameObject()), Vector2(-4.0f, 3.0f + player->respawnHeight));
    EXPECT_GT(player->respawnHeight, 0.0f);
    EXPECT_FLOAT_EQ(body().velocity().y, -2.0f) << "velocity is left as it was";
    steps(2);
    EXPECT_EQ(player->getComponent<kit::Character>()->condition(), kit::ConditionState::Normal);
}

TEST_F(PlayerControllerTest, WinHoldsTheFigureAndSetsThePose) {
    floor();
    figure();
    settle();
    inputManager->rightArrowDown();
    steps(3);
    // The right key is still down, so the zero speed below comes from winning and not from a
    // release.
    player->SetWin(3);
    frame();
    EXPECT_TRUE(player->isWin);
    EXPECT_EQ(player->animator->getInteger("Win"), 3);
    EXPECT_FLOAT_EQ(body().velocity().x, 0.0f);
    // The integer is set at once, but the animator needs time to move into the matching state: 20
    // steps give it 0.4 seconds to reach "Win3".
    steps(20);
    EXPECT_EQ(player->animator->currentStateInfo().name, "Win3");
}

// Angles grow clockwise from straight up, and x decides the sign: (1, 0) gives 90 and (-1, 0)
// gives -90. Straight down has x zero and counts as positive, hence 180. Vectors of almost no
// length, such as (1e-16, 0), give 0 and not 90. The slight tilt (-0.002, 1) must still come out
// as about -0.1146 degrees and not be rounded away.
TEST(PlayerControllerAngleTest, AngleFromUpSignedByTheSideOfX) {
    struct Row {
        Vector2 v;
        float degrees;
    };
    const Row rows[] = {
        {{0.0f, 1.0f}, 0.0f},      {{0.0f, 5.0f}, 0.0f},       {{1.0f, 0.0f}, 90.0f},
        {{-1.0f, 0.0f}, -90.0f},   {{0.0f, -1.0f}, 180.0f},    {{1.0f, 1.0f}, 45.0f},
        {{-1.0f, -1.0f}, -135.0f}, {{0.0f, 0.0f}, 0.0f},       {{1e-16f, 0.0f}, 0.0f},
        {{3.0f, -3.0f}, 135.0f},   {{-2e-3f, 1.0f}, -0.1146f},
    };
    for (const Row& r : rows)
        EXPECT_NEAR(PlayerController::GetAngle(r.v), r.degrees, 1e-3f) << r.v.x << "," << r.v.y;
}

TEST_F(PlayerControllerTest, DropBurstsReuseTheirBufferWhileTheCountStaysTheSame) {
    floor();
    figure();
    settle();
    engine::ParticleSystem& drops = *player->DropParticles;

    player->PlayDrops(1.0f);
    ASSERT_EQ(player->_drops.size(), 30u);
    EXPECT_EQ(drops.particleCount(), 30);
    EXPECT_FLOAT_EQ(drops.main.gravityModifier, player->_gravityModifier);
    // Kept only to compare addresses. The larger burst at the end may reallocate the vector, so
    // this pointer must not be read through.
    const engine::Particle* buffer = player->_drops.data();
    steps(100);  // every drop has died
    EXPECT_EQ(drops.particleCount(), 0);

    player->PlayDrops(1.0f);
    EXPECT_EQ(player->_drops.data(), buffer) << "same count, same buffer";

    // A second burst over a live one takes both into a new buffer, and points every drop
    // along its flight.
    player->PlayDrops(2.0f);
    // Thirty drops are still alive and a strength of 2 adds sixty, so the buffer grows from 30 to
    // 90. The gravity modifier belongs to the whole system, so the newer burst's doubled value
    // applies to the older drops as well.
    EXPECT_EQ(player->_drops.size(), 90u);
    EXPECT_EQ(drops.particleCount(), 90);
    EXPECT_FLOAT_EQ(drops.main.gravityModifier, player->_gravityModifier * 2.0f);
    for (const engine::Particle& p : drops.particles()) {
        EXPECT_NEAR(p.rotation, PlayerController::GetAngle(p.velocity.xy()), 1e-3f);
        EXPECT_GT(p.remainingLifetime, 0.0f);
        EXPECT_LE(p.remainingLifetime, p.startLifetime);
    }
}

// No AssetsManager is created here. SetSkin must then leave both the skeleton and the skin name as
// they were, without throwing.
TEST_F(PlayerControllerTest, SetSkinWithoutContentTablesChangesNothing) {
    floor();
    figure();
    settle();
    skeleton::SkeletonRenderer& model = *player->model;
    const auto* skeletonBefore = model.skeleton();
    ASSERT_NE(skeletonBefore, nullptr);
    const std::string skinBefore = model.initialSkin;
    EXPECT_NO_THROW(player->SetSkin(5, true));
    EXPECT_EQ(model.skeleton(), skeletonBefore);
    EXPECT_EQ(model.initialSkin, skinBefore);
}

TEST_F(PlayerControllerTest, SetSkinDressesTheFigureFromTheContentTables) {
    // The manager is reached through a static instance that outlives a single test, so it is reset
    // before use and again at the end; otherwise tests that expect no tables could find these.
    AssetsManager::ResetInstanceForTests();
    auto* assets = GameObject::create("Assets")->addComponent<AssetsManager>();
    // Taking the element before end() is undefined on an empty table, so this has to stop the test
    // before the last skin is looked up.
    ASSERT_FALSE(assets->skinDatas.empty());
    floor();
    figure();
    settle();
    const int id = std::prev(assets->skinDatas.end())->first;
    player->SetSkin(id, false);
    EXPECT_EQ(player->model->initialSkin, std::to_string(id));
    EXPECT_TRUE(player->model->valid());
    EXPECT_EQ(player->animator->controller(), assets->BoneController(1).get());
    AssetsManager::ResetInstanceForTests();
}

// The stored currentSkin reaches here at every level start; an id the table lacks (damaged
// store, a skin taken out of the game) must still dress the figure.
TEST_F(PlayerControllerTest, SetSkinWithAnIdTheTableLacksWearsSkinZero) {
    AssetsManager::ResetInstanceForTests();
    auto* assets = GameObject::create("Assets")->addComponent<AssetsManager>();
    ASSERT_TRUE(assets->skinDatas.contains(0));
    floor();
    figure();
    settle();
    // Covers an id past the table, a negative one and both limits of int; the ASSERT inside the
    // loop confirms that the table really lacks each of them.
    for (int id : {9999, -1, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(id);
        ASSERT_FALSE(assets->skinDatas.contains(id));
        // Cleared for every id, so the "0" checked below must have been written by this call and
        // cannot be left over from the previous round.
        player->model->initialSkin.clear();
        EXPECT_NO_THROW(player->SetSkin(id, false));
        EXPECT_EQ(player->model->initialSkin, "0");
        EXPECT_TRUE(player->model->valid());
        EXPECT_EQ(logs.count(engine::LogLevel::Warning, "no skin " + std::to_string(id) +
                                                            " in the skin table; wearing skin 0"),
                  1);
    }
    logs.clear();  // the warnings were the point
    AssetsManager::ResetInstanceForTests();
}

// The tuning the levels are drawn with: one unit a tile, 3 tiles can be climbed and a 4-unit
// gap crossed at full speed.
TEST_F(PlayerControllerTest, AStandingJumpRisesAboutThreePointTwoUnits) {
    floor();
    figure();
    settle();
    player->SetJump();
    float peak = 0.0f;
    int airSteps = 0;
    do {
        steps(1);
        ++airSteps;
        peak = std::max(peak, feet().y);
    } while (!(player->grounded && airSteps > 10) && airSteps < 100);
    EXPECT_NEAR(peak, 3.2f, 0.1f);
    // The tolerance allows 27 to 33 steps in the air, as 0.54 and 0.66 seconds divided by 0.02
    // show.
    EXPECT_NEAR(airSteps * 0.02f, 0.6f, 0.06f);
}

TEST_F(PlayerControllerTest, ClimbsThreeTilesAndCrossesAFourUnitGapAtFullSpeed) {
    struct Row {
        const char* what;
        std::function<void(PlayerFixture&)> build;
        float jumpAtX;  // the figure's x where the jump is pressed
        Vector2 endsNear;
    };
    // The block spans x 5 to 11 with its top at y 3, so its row must end at that height. In the
    // other row the floor is missing from x 2 to 6, and the jump at 1.8 leaves 0.2 units before
    // the edge.
    const Row rows[] = {
        {"three tiles up",
         [](PlayerFixture& f) {
             f.floor(-20.0f, 20.0f);
             f.ground("Block", {8.0f, 1.5f}, {6.0f, 3.0f});  // its face at x = 5
         },
         3.0f,
         {7.0f, 3.0f}},
        {"a four unit gap",
         [](PlayerFixture& f) {
             f.floor(-20.0f, 2.0f);
             f.floor(6.0f, 30.0f);
         },
         1.8f,
         {8.0f, 0.0f}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        clearLevel();
        r.build(*this);
        // Starting at x -4 gives the figure a run-up before either jump point.
        figure({-4.0f, 0.0f});
        settle();
        inputManager->rightArrowDown();
        bool pressed = false;
        // Runs until the figure passes the target x; the limit of 200 steps, 4 seconds, ends the
        // row if it gets stuck against the block or falls into the gap.
        for (int i = 0; i < 200 && at(player->gameObject()).x < r.endsNear.x; ++i) {
            steps(1);
            // The position is sampled once per step, so the jump comes at the first step on or
            // past jumpAtX; the flag keeps it to a single request.
            if (!pressed && at(player->gameObject()).x >= r.jumpAtX) {
                player->SetJump();
                pressed = true;
            }
        }
        inputManager->rightArrowUp();
        // With the key released, these steps let the figure finish its fall before the resting
        // height is checked.
        steps(20);
        EXPECT_TRUE(player->grounded);
        EXPECT_NEAR(feet().y, r.endsNear.y, 0.05f);
        EXPECT_GE(feet().x, r.endsNear.x - 0.5f);
    }
}

TEST_F(PlayerControllerTest, AKitJumpPadLaunchesTheFigure) {
    floor();
    auto* padObject = ground("Pad", {3.0f, 0.25f}, {1.0f, 0.5f}, "Default");
    // As a trigger on the Default layer the pad neither blocks the run nor counts as ground, so
    // the height gained comes from its launch.
    padObject->getComponent<engine::BoxCollider2D>()->setTrigger(true);
    auto* pad = padObject->addComponent<kit::Jumper>();
    figure();
    settle();
    inputManager->rightArrowDown();
    float peak = 0.0f;
    for (int i = 0; i < 60; ++i) {
        steps(1);
        peak = std::max(peak, feet().y);
    }
    EXPECT_EQ(pad->launches(), 1);
    // The pad's boost is an impulse on our body; the figure's mass makes it lift about as high
    // as it lifts a kit mover (boost² / 2 / 30).
    const float kitRise = pad->jumpBoost() * pad->jumpBoost() / 60.0f;
    EXPECT_NEAR(peak, kitRise, 0.4f);
}

// The kit's zones reach the figure only through the game's route, so a respawned figure is
// not killed again by a kit condition left over from the death.
TEST_F(PlayerControllerTest, AKitKillZoneKillsTheFigureOnceAndARespawnBringsItBack) {
    floor();
    auto* spikes = ground("Spikes", {3.0f, 0.25f}, {1.0f, 0.5f}, "Default");
    spikes->getComponent<engine::BoxCollider2D>()->setTrigger(true);
    auto* zone = spikes->addComponent<kit::KillOnTouch>();
    figure();
    settle();
    inputManager->rightArrowDown();
    // Stops at the step in which the figure dies, so the kill count below is read before further
    // steps could add to it.
    for (int i = 0; i < 40 && !player->dead; ++i)
        steps(1);
    // Released before the respawn, so that the revived figure stays at the point and its x can be
    // checked against -3.
    inputManager->rightArrowUp();
    ASSERT_TRUE(player->dead);
    EXPECT_EQ(zone->kills(), 1);
    EXPECT_TRUE(player->renderer->enabled()) << "a kit zone's death is not fatal";
    auto* character = player->getComponent<kit::Character>();
    ASSERT_NE(character, nullptr);
    steps(3);
    EXPECT_TRUE(player->dead);
    EXPECT_FLOAT_EQ(body().velocity().x, 0.0f);
    EXPECT_TRUE(player->animator->currentStateInfo().isName("Dead"));

    engine::GameObject* point = engine::GameObject::create("Respawn Point");
    point->transform().setPosition({-3.0f, 0.0f, 0.0f});
    player->Respawn(&point->transform());
    // Ten steps give a leftover Dead condition time to be passed on to the controller; checking
    // right after Respawn would not catch a second death.
    steps(10);
    EXPECT_FALSE(player->dead) << "the feed must not read the old death as a new one";
    EXPECT_EQ(character->condition(), kit::ConditionState::Normal);
    EXPECT_FALSE(player->animator->currentStateInfo().isName("Dead")) << "out of the death pose";
    EXPECT_NEAR(feet().x, -3.0f, 0.05f);
}

}  // namespace
}  // namespace game::test
