/*
 * Checks what happens when the player reaches the finish: the win pose, the session's flag, the
 * sounds, the flag pole and the confetti. Most tests move a body onto the finish with touch() and
 * then step time forward to see the delayed effects. The test of the random pose calls the trigger
 * handler directly, because it needs many wins and no passing time. The fake player records every
 * pose it is asked for, so the length of that list also tells how often a win was counted.
 */
#include "game/level/finish.hpp"

#include <gtest/gtest.h>

#include <set>

#include "engine/particles/particle_system.hpp"
#include "game/level/marker_prefabs.hpp"
#include "tests/game/level/marker_fixture.hpp"

namespace game {
namespace {

class FinishTest : public test::MarkerFixture {
protected:
    Finish* finish() {
        engine::GameObject* o = engine::GameObject::create("Finish");
        MarkerPrefabs::BuildFinish(*o);
        return o->getComponent<Finish>();
    }
    void reach() { touch(player->gameObject(), {0.0f, 1.0f}); }
};

TEST_F(FinishTest, TheFirstTouchWinsOnceWithSoundsAndARaisedFlag) {
    Finish* f = finish();
    reach();
    EXPECT_TRUE(f->finished);
    ASSERT_EQ(player->poses.size(), 1u);
    EXPECT_TRUE(session->levelFinished);
    EXPECT_EQ(sounding("sfx_win"), 1);
    EXPECT_EQ(sounding("sfx_flag"), 1);
    EXPECT_EQ(sounding("sfx_star"), 1);
    // The loop passes without checking anything if no source matches, so the count of "sfx_star"
    // just above is what makes these checks meaningful.
    for (auto* s : sounds->gameObject()->getComponentsInChildren<engine::AudioSource>()) {
        if (s->isPlaying() && s->clip()->name() == "sfx_star") {
            EXPECT_FLOAT_EQ(s->volume(), 0.5f);
            EXPECT_EQ(s->spatialBlend(), 0.0f);
            EXPECT_FALSE(s->loop());
        }
    }
    steps(12);
    EXPECT_NEAR(f->flagPole->transform().eulerAngles().z, 0.0f, 1e-3f);

    // Touching again, or staying, counts nothing more.
    session->levelFinished = false;
    // Leaving first makes the next touch a new entry. The session's flag was cleared by hand, so a
    // second win would show by setting it again.
    leave(player->gameObject());
    reach();
    steps(5);
    EXPECT_EQ(player->poses.size(), 1u);
    EXPECT_FALSE(session->levelFinished);
}

TEST_F(FinishTest, ConfettiBurstsAtZeroThenThreeAndSixTenthsOfASecond) {
    Finish* f = finish();
    ASSERT_EQ(f->confetti.size(), 3u);
    // Builds a fresh list on each call, one entry per confetti system in burst order, so a failure
    // shows which burst came early or late.
    auto played = [&] {
        std::vector<bool> out;
        for (const auto& c : f->confetti)
            out.push_back(c->isAlive());
        return out;
    };
    steps(3);
    EXPECT_EQ(played(), (std::vector<bool>{false, false, false})) << "nothing before the win";
    reach();
    EXPECT_EQ(played(), (std::vector<bool>{true, false, false}));
    steps(13);  // 0.28 s since the win
    EXPECT_EQ(played(), (std::vector<bool>{true, false, false}));
    // With steps of 0.02 s this goes from 0.28 to 0.32 s, across the second burst at 0.3. The next
    // two calls stop at 0.58 and 0.62 s, either side of the third at 0.6.
    steps(2);
    EXPECT_EQ(played(), (std::vector<bool>{true, true, false}));
    steps(13);
    EXPECT_EQ(played(), (std::vector<bool>{true, true, false}));
    steps(2);
    EXPECT_EQ(played(), (std::vector<bool>{true, true, true}));
}

TEST_F(FinishTest, TheWinPoseIsOneOfTheFive) {
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        // A finish counts one win only, so every round needs a new one. Clearing its confetti
        // leaves no bursts to play.
        Finish* f = finish();
        f->confetti.clear();
        f->onTriggerEnter2D(*player->gameObject()->getComponent<engine::Collider2D>());
        engine::GameObject::destroy(f->gameObject());
    }
    for (int pose : player->poses) {
        EXPECT_GE(pose, 0);
        EXPECT_LE(pose, 4);
        seen.insert(pose);
    }
    // With five equally likely poses, the chance that 200 draws miss one is about 5 times 0.8 to
    // the power 200, far too small to make the test flaky.
    EXPECT_EQ(seen.size(), 5u);
}

TEST_F(FinishTest, OthersThanThePlayerDoNotFinish) {
    Finish* f = finish();
    test::FakePlayer* other = makePlayer("Crate", "Untagged");
    touch(other->gameObject(), {0.0f, 1.0f});
    EXPECT_FALSE(f->finished);
    EXPECT_TRUE(other->poses.empty());
    EXPECT_FALSE(session->levelFinished);
}

}  // namespace
}  // namespace game
