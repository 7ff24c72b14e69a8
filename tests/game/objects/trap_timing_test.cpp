// The traps that run on their own clocks: when each one moves, fires or drops, as tables of
// times after the first frame.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/animation/animator.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "game/objects/arrow_trap.hpp"
#include "game/objects/bear_trap.hpp"
#include "game/objects/dragon_head_item.hpp"
#include "game/objects/log_spawner.hpp"
#include "game/objects/spike_trap.hpp"
#include "game/objects/trap_prefabs.hpp"
#include "tests/game/objects/trap_fixture.hpp"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector2;

// The tables below give times from the start, while runFor takes a length. So the loops keep the
// time reached in now and run the difference: from 0.4 to 0.6 s is 0.2 s, or 10 frames.
class TrapTimingTest : public test::TrapFixture {
protected:
    // A launcher far above everything with `count` arrows stacked in front of it.
    ArrowTrap* launcher(int count, ArrowTrap::ShootMode mode) {
        GameObject* o = built("Launcher", {0.0f, 30.0f}, &TrapPrefabs::BuildArrowTrap);
        auto* trap = o->getComponent<ArrowTrap>();
        // The mode and the arrows are filled in after built() has made the trap live but before
        // any step here, so a caller can still set delay, interval and speed ahead of the first
        // frame.
        trap->shootMode = mode;
        for (int i = 0; i < count; ++i) {
            // Four arrows stand at heights 30, 30.5, 31 and 31.5, all 0.6 to the right of the
            // launcher.
            const Vector2 at{0.6f, 30.0f + 0.5f * static_cast<float>(i)};
            trap->arrows.emplace_back(built("Arrow", at, &TrapPrefabs::BuildArrow));
        }
        return trap;
    }
    static float x(const engine::Ref<GameObject>& o) { return o->transform().position().x; }
};

TEST_F(TrapTimingTest, ArrowVolleysFollowDelayAndInterval) {
    // With a delay of 0.5 s and an interval of 1 s the volleys fall at 0.5, 1.5, 2.5, 3.5 and 4.5
    // s. The rows look 0.1 s before or after such a time, which leaves room for a frame of
    // rounding.
    ArrowTrap* trap = launcher(3, ArrowTrap::ShootMode::All);
    trap->delay = 0.5f;
    trap->shootInterval = 1.0f;
    struct Row {
        double at;
        int volleys;
    };
    // Times since the start, each checked after running up to it.
    const Row rows[] = {{0.4, 0}, {0.6, 1}, {1.4, 1}, {1.6, 2}, {2.6, 3}, {4.6, 5}};
    double now = 0.0;
    for (const Row& r : rows) {
        runFor(r.at - now);
        now = r.at;
        EXPECT_EQ(trap->volleys(), r.volleys) << "at " << r.at << " s";
    }
    // Three arrows left in the last volley at 4.5 s, yet one sound is playing: it belongs to the
    // volley, not to the arrow.
    EXPECT_EQ(sounding("sfx_arrow"), 1) << "one volley's sound at a time";
}

TEST_F(TrapTimingTest, AllFiresEveryArrowAndSingleOnlyTheFirstThree) {
    struct Case {
        ArrowTrap::ShootMode mode;
        // Whether the arrow at this place in the stack is expected to leave its rest.
        std::array<bool, 4> flies;
    };
    const Case cases[] = {{ArrowTrap::ShootMode::All, {true, true, true, true}},
                          {ArrowTrap::ShootMode::Single, {true, true, true, false}}};
    for (const Case& c : cases) {
        ArrowTrap* trap = launcher(4, c.mode);
        trap->shootInterval = 0.1f;
        trap->projectileSpeed = 10.0f;
        // The trap gets one frame to take up its arrows before their resting places are noted.
        steps(1);
        std::vector<float> rest;
        for (const auto& a : trap->arrows)
            rest.push_back(x(a));
        // Single picks uniformly among three: 40 volleys miss one with odds of about 1e-7.
        runFor(4.0);
        // An arrow counts as flown when it ends more than one unit to the right of its rest. In
        // Single the fourth must not have moved that far after some 40 volleys.
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(x(trap->arrows[i]) > rest[i] + 1.0f, c.flies[i])
                << (c.mode == ArrowTrap::ShootMode::All ? "All" : "Single") << ", arrow " << i;
        // The next case builds its launcher at the same spot, so this one is removed first and
        // given a frame to go.
        GameObject::destroy(trap->gameObject());
        steps(1);
    }
}

TEST_F(TrapTimingTest, AHiddenArrowIsBackAtRestNextFrameAndFliesAgainAtTheNextVolley) {
    ArrowTrap* trap = launcher(3, ArrowTrap::ShootMode::All);
    trap->shootInterval = 1.0f;
    trap->projectileSpeed = 10.0f;
    steps(1);
    GameObject* arrow = trap->arrows[1].tryGet();
    const engine::Vector3 home = arrow->transform().localPosition();
    // The trap keeps each arrow's local resting position; the same value is what the arrow must
    // come back to below.
    EXPECT_EQ(trap->arrowPos[1], home);
    runFor(0.3);
    ASSERT_GT(arrow->transform().localPosition().x, home.x + 1.0f);
    auto* collider = arrow->getComponentInChildren<engine::Collider2D>();
    EXPECT_TRUE(collider->enabled()) << "flying arrows hit";

    // Hiding the arrow by hand does what a break does: it leaves the object inactive. The trap has
    // to find it so and bring it back within one frame.
    arrow->setActive(false);
    steps(1);
    EXPECT_TRUE(arrow->activeSelf());
    EXPECT_EQ(arrow->transform().localPosition(), home);
    // A velocity left over from the flight would carry the arrow away from its rest again.
    EXPECT_EQ(arrow->getComponent<engine::Rigidbody2D>()->velocity(), Vector2{});
    EXPECT_FALSE(collider->enabled()) << "a resting arrow harms nobody";
    // About 0.64 s have passed after this run, short of the volley one interval after the first.
    // The 0.5 s that follow bring the clock to about 1.14 s, and the arrow must be flying again.
    runFor(0.3);
    EXPECT_EQ(arrow->transform().localPosition(), home) << "at rest until the next volley";
    runFor(0.5);
    EXPECT_GT(arrow->transform().localPosition().x, home.x + 1.0f);
}

TEST_F(TrapTimingTest, TheBearTrapJawDropsHoldsSnapsBackAndRests) {
    GameObject* o = built("Bear Trap", {0.0f, 30.0f}, &TrapPrefabs::BuildBearTrap);
    auto* trap = o->getComponent<BearTrap>();
    engine::Transform* jaw = trap->thorn.tryGet();
    struct Row {
        double at;
        float y;  // the jaw's local Y, or NAN while it moves
        // Strokes begun so far. The count goes up as a stroke starts, so it is already 1 at 0.1 s
        // while the jaw is still on its way down.
        int snaps;
    };
    // The first stroke is down at 0.26 s, on its way back at 0.37 s and home at 0.46 s, where the
    // jaw rests until after 1.54 s. At 1.66 s the second stroke is under way.
    const Row rows[] = {
        {0.1, NAN, 1},   {0.26, -1.0f, 1}, {0.37, NAN, 1},   {0.46, 0.0f, 1},
        {1.54, 0.0f, 1}, {1.66, NAN, 2},   {1.86, -1.0f, 2}, {3.2, NAN, 3},
    };
    double now = 0.0;
    for (const Row& r : rows) {
        runFor(r.at - now);
        now = r.at;
        SCOPED_TRACE(::testing::Message() << "at " << r.at << " s");
        const float y = jaw->localPosition().y;
        // NAN equals nothing, not even itself, so it has to be picked out with isnan. A moving jaw
        // must then be clear of both ends, 0 and -1, by more than 0.02.
        if (std::isnan(r.y)) {
            EXPECT_LT(y, -0.02f);
            EXPECT_GT(y, -0.98f);
        } else {
            EXPECT_NEAR(y, r.y, 1e-3f);
        }
        EXPECT_EQ(trap->snaps(), r.snaps);
    }
}

TEST_F(TrapTimingTest, SpikeRowsStartInAWaveOrInAZigZag) {
    struct Case {
        SpikeTrap::TrapMode mode;
        float delay;
        // Strokes begun by each of the four spikes at 0.26, 0.76, 1.26, 1.76 and 2.26 s.
        std::array<std::array<int, 4>, 5> strokes;
    };
    // A spike takes 1 s down and 1 s up, so it begins a new stroke every 2 s. In the wave the
    // spikes start at 0, 0.5, 1 and 1.5 s and the first begins again at 2 s, giving 2, 1, 1, 1 at
    // 2.26 s. In the zigzag they start at 0, 1, 2 and 3 s, so the fourth has not begun by then.
    const Case cases[] = {
        {SpikeTrap::TrapMode::Wave,
         0.5f,
         {{{1, 0, 0, 0}, {1, 1, 0, 0}, {1, 1, 1, 0}, {1, 1, 1, 1}, {2, 1, 1, 1}}}},
        {SpikeTrap::TrapMode::ZigZag,
         1.0f,
         {{{1, 0, 0, 0}, {1, 0, 0, 0}, {1, 1, 0, 0}, {1, 1, 0, 0}, {2, 1, 1, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode == SpikeTrap::TrapMode::Wave ? "Wave" : "ZigZag");
        GameObject* o = built("Spikes", {0.0f, 30.0f}, &TrapPrefabs::BuildSpikeTrap);
        auto* row = o->getComponent<SpikeTrap>();
        row->mode = c.mode;
        row->trapCycleDuration = 1.0f;
        // The mode and the cycle must be set before this step, as the delay checked next is worked
        // out from them.
        steps(1);
        EXPECT_FLOAT_EQ(row->trapDelay, c.delay);
        ASSERT_EQ(row->spikes.size(), 4u);
        // The step above has used one frame, so the count starts at 0.02 s and the first run is
        // 0.24 s.
        double now = 0.02;
        for (std::size_t k = 0; k < c.strokes.size(); ++k) {
            // Strokes begin at multiples of 0.5 s, so samples at 0.26, 0.76 s and so on fall
            // midway between two starts.
            const double at = 0.26 + 0.5 * static_cast<double>(k);
            runFor(at - now);
            now = at;
            std::array<int, 4> seen{};
            for (std::size_t i = 0; i < 4; ++i)
                seen[i] = row->spikes[i]->strokes();
            EXPECT_EQ(seen, c.strokes[k]) << "at " << at << " s";
        }
        GameObject::destroy(o);
        steps(1);
    }
}

TEST_F(TrapTimingTest, ASpikeSinksByTheHeightAndComesBackEachWayInOneCycle) {
    GameObject* o = built("Spikes", {0.0f, 30.0f}, &TrapPrefabs::BuildSpikeTrap);
    auto* row = o->getComponent<SpikeTrap>();
    row->trapCycleDuration = 1.0f;
    row->height = 2.0f;
    steps(1);
    engine::Transform& first = row->spikes[0]->transform();
    // With a height of 2 and a cycle of 1 s the spike moves 2 units a second: down to -2 at 1 s,
    // back at 0 at 2 s, and at -1 halfway along either way.
    const struct {
        double at;
        float y;
    } rows[] = {{0.5, -1.0f}, {1.0, -2.0f}, {1.5, -1.0f}, {2.0, 0.0f}, {2.5, -1.0f}};
    // The step above is not counted here, so a sample can come one frame late. At 2 units a second
    // that is 0.04, inside the tolerance of 0.05.
    double now = 0.0;
    for (const auto& r : rows) {
        runFor(r.at - now);
        now = r.at;
        EXPECT_NEAR(first.localPosition().y, r.y, 0.05f) << "at " << r.at << " s";
    }
}

TEST_F(TrapTimingTest, InAZigZagNeighboursMoveOppositeWays) {
    GameObject* o = built("Spikes", {0.0f, 30.0f}, &TrapPrefabs::BuildSpikeTrap);
    auto* row = o->getComponent<SpikeTrap>();
    row->mode = SpikeTrap::TrapMode::ZigZag;
    row->trapCycleDuration = 1.0f;
    // The zigzag starts its spikes at 0, 1, 2 and 3 s, so at 3.3 s all four are moving. The first
    // and third are 1.3 s into their 2 s stroke and rising; the second and fourth are 0.3 s in and
    // sinking. The next 0.1 s turns none of them round.
    runFor(3.3);
    std::array<float, 4> before{};
    for (std::size_t i = 0; i < 4; ++i)
        before[i] = row->spikes[i]->transform().localPosition().y;
    runFor(0.1);
    for (std::size_t i = 0; i + 1 < 4; ++i) {
        const float move = row->spikes[i]->transform().localPosition().y - before[i];
        const float next = row->spikes[i + 1]->transform().localPosition().y - before[i + 1];
        // The product is negative just when the two moves have opposite signs; a spike standing
        // still gives 0 and fails as well.
        EXPECT_LT(move * next, 0.0f) << "spikes " << i << " and " << i + 1;
    }
}

// A wave shares one down-and-up period of two cycles among the spikes: 2 * 1.0 / 4 is 0.5 and 2 *
// 1.5 / 5 is 0.6. A zigzag waits one whole cycle, here 1.5. A count of zero must give 0 rather
// than a division by zero.
TEST_F(TrapTimingTest, SpikeDelaysSpreadAWaveOverOnePeriod) {
    EXPECT_FLOAT_EQ(SpikeTrap::DelayFor(SpikeTrap::TrapMode::Wave, 1.0f, 4), 0.5f);
    EXPECT_FLOAT_EQ(SpikeTrap::DelayFor(SpikeTrap::TrapMode::Wave, 1.5f, 5), 0.6f);
    EXPECT_FLOAT_EQ(SpikeTrap::DelayFor(SpikeTrap::TrapMode::ZigZag, 1.5f, 5), 1.5f);
    EXPECT_FLOAT_EQ(SpikeTrap::DelayFor(SpikeTrap::TrapMode::Wave, 1.0f, 0), 0.0f)
        << "an empty row waits for nothing";
}

TEST_F(TrapTimingTest, LogsDropAtOnceThenEveryIntervalFromAPoolOfFive) {
    GameObject* o = built("Spawner", {0.0f, 30.0f}, &TrapPrefabs::BuildLogSpawner);
    auto* spawner = o->getComponent<LogSpawner>();
    spawner->dropInterval = 2.0f;
    steps(1);
    ASSERT_EQ(spawner->logList.size(), 5u);
    EXPECT_EQ(spawner->drops(), 1);
    // The index names the log to drop next, so it is already 1 after the first drop.
    EXPECT_EQ(spawner->index, 1);
    struct Row {
        double at;
        int drops;
        int index;
    };
    // Drops come at 0, 2, 4, 6, 8 and 10 s. The index goes round the pool of five: after the fifth
    // drop it is back at 0, and the sixth, which uses the first log again, leaves it at 1.
    const Row rows[] = {{1.9, 1, 1}, {2.1, 2, 2}, {8.1, 5, 0}, {10.1, 6, 1}};
    double now = 0.0;
    for (const Row& r : rows) {
        runFor(r.at - now);
        now = r.at;
        EXPECT_EQ(spawner->drops(), r.drops) << "at " << r.at << " s";
        EXPECT_EQ(spawner->index, r.index) << "at " << r.at << " s";
    }
    // The sixth drop took the first log back to the spawner; it was falling since 0 s.
    GameObject* first = spawner->logList[0].tryGet();
    EXPECT_NEAR(first->transform().position().y, 30.0f, 0.2f);
    for (const auto& log : spawner->logList)
        EXPECT_TRUE(log->activeSelf());
    EXPECT_EQ(sounding("sfx_log_roll"), 5) << "each log's rumble starts once, at its first drop";
}

TEST_F(TrapTimingTest, ADroppedLogRollsDownASlope) {
    // A slope falling to the left under the spawner.
    GameObject* slope = staticBox("Slope", {0.0f, 27.0f}, {20.0f, 0.5f});
    // A turn of 15 degrees about z is counter-clockwise, which lifts the right end and lowers the
    // left.
    slope->transform().setEulerAngles({0.0f, 0.0f, 15.0f});
    GameObject* o = built("Spawner", {0.0f, 30.0f}, &TrapPrefabs::BuildLogSpawner);
    // An interval far longer than the test leaves a single drop, so the log at place 0 is the one
    // to follow.
    o->getComponent<LogSpawner>()->dropInterval = 100.0f;
    runFor(2.5);
    const GameObject* log = o->getComponent<LogSpawner>()->logList[0].tryGet();
    EXPECT_LT(log->transform().position().x, -2.0f) << "rolled down, to the left";
}

TEST_F(TrapTimingTest, AFireHeadBurnsOnItsTimer) {
    GameObject* o = built("Fire Head", {0.0f, 30.0f}, &TrapPrefabs::BuildDragonHeadItem);
    auto* head = o->getComponent<DragonHeadItem>();
    head->fireDelay = 0.5f;
    head->fireInterval = 2.0f;
    struct Row {
        double at;
        bool burning;
    };
    // A burst lights 0.2 s into its clip and goes out 1 s later.
    const Row rows[] = {{0.6, false}, {0.8, true}, {1.6, true}, {1.8, false},
                        {2.6, false}, {2.8, true}, {3.6, true}, {3.8, false}};
    double now = 0.0;
    for (const Row& r : rows) {
        runFor(r.at - now);
        now = r.at;
        EXPECT_EQ(head->burning(), r.burning) << "at " << r.at << " s";
    }
}

TEST_F(TrapTimingTest, AFireHeadKillsOnlyWhileBurning) {
    GameObject* o = built("Fire Head", {0.0f, 30.0f}, &TrapPrefabs::BuildDragonHeadItem);
    auto* head = o->getComponent<DragonHeadItem>();
    head->fireDelay = 0.5f;
    // The flame reaches from 0.5 to 3.5 units to the right; the figure stands in it.
    touch(player->gameObject(), {2.0f, 30.0f});
    runFor(0.6);
    ASSERT_FALSE(head->burning());
    EXPECT_TRUE(player->kills.empty()) << "standing in a quiet flame is safe";
    // The figure is not moved between the two checks. The fire must therefore kill one already
    // standing in it when it lights, not just one that walks in.
    runFor(0.2);
    ASSERT_TRUE(head->burning());
    EXPECT_EQ(player->kills, std::vector<bool>{false}) << "burnt where it stood";
}

TEST_F(TrapTimingTest, AFireHeadWithoutAnIntervalBurnsOnlyWhenTold) {
    GameObject* o = built("Fire Head", {0.0f, 30.0f}, &TrapPrefabs::BuildDragonHeadItem);
    auto* head = o->getComponent<DragonHeadItem>();
    head->fireInterval = 0.0f;
    // An interval of 0 turns the timer off, so 3 s pass without a burst.
    runFor(3.0);
    EXPECT_FALSE(head->burning());
    head->SetFire(1);
    runFor(0.4);
    EXPECT_TRUE(head->burning());
    EXPECT_EQ(sounding("sfx_fire"), 1);
    head->SetFire(0);
    // This ends 1.9 s after the flag was raised. The burst was over at about 1.2 s, and no other
    // has followed it.
    runFor(1.5);
    EXPECT_FALSE(head->burning()) << "one burst per raised flag";
}

}  // namespace
}  // namespace game
