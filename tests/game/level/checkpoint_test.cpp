/*
 * Checks what reaching a checkpoint does to the level, the sounds and the checkpoint's own
 * picture. Each test builds checkpoints through MarkerPrefabs, moves a body onto them and reads
 * the outcome from the component, the level and the clips now sounding. Between two touches the
 * body is moved off with leave(), so that the second one is a new entry and not a continued stay.
 */
#include "game/level/checkpoint.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/sprite_renderer.hpp"
#include "game/level/marker_prefabs.hpp"
#include "tests/game/level/marker_fixture.hpp"

namespace game {
namespace {

class CheckpointTest : public test::MarkerFixture {
protected:
    // Tests pass x to keep two checkpoints apart, 0 and 10 in the respawn test, so that a touch at
    // one does not reach the other.
    Checkpoint* checkpoint(const std::string& name, float x) {
        engine::GameObject* o = engine::GameObject::create(name);
        o->transform().setPosition({x, 0.0f, 0.0f});
        MarkerPrefabs::BuildCheckpoint(*o);
        return o->getComponent<Checkpoint>();
    }
    engine::GameObject* body() const { return player->gameObject(); }
};

TEST_F(CheckpointTest, ASecondTouchPlaysNeitherSoundNorTurnAgain) {
    Checkpoint* c = checkpoint("Checkpoint", 0.0f);
    touch(body(), {0.0f, 1.0f});
    EXPECT_TRUE(c->isActive);
    EXPECT_EQ(sounding("sfx_checkpoint"), 1);
    EXPECT_EQ(level->currentCheckpoint, &c->transform());
    steps(15);  // the turn is over
    // An ASSERT, because a turn still running here would make the width check after the second
    // touch mean nothing.
    ASSERT_FLOAT_EQ(c->transform().localScale().x, 1.0f);

    leave(body());
    touch(body(), {0.0f, 1.0f});
    EXPECT_EQ(sounding("sfx_checkpoint"), 1) << "the first one is still sounding, alone";
    EXPECT_FLOAT_EQ(c->transform().localScale().x, 1.0f) << "no second turn";
}

TEST_F(CheckpointTest, TheLastOneTouchedIsTheRespawnPointEvenAnEarlierOne) {
    Checkpoint* early = checkpoint("Early", 0.0f);
    Checkpoint* late = checkpoint("Late", 10.0f);
    touch(body(), {10.0f, 1.0f});
    EXPECT_EQ(level->currentCheckpoint, &late->transform());
    leave(body());
    touch(body(), {0.0f, 1.0f});
    EXPECT_EQ(level->currentCheckpoint, &early->transform());
    // Being active marks a checkpoint as reached and stays on for both, while currentCheckpoint
    // follows the latest touch.
    EXPECT_TRUE(early->isActive && late->isActive);
}

TEST_F(CheckpointTest, OthersThanThePlayerDoNotReachIt) {
    Checkpoint* c = checkpoint("Checkpoint", 0.0f);
    test::FakePlayer* stranger = makePlayer("Crate", "Untagged");
    touch(stranger->gameObject(), {0.0f, 1.0f});
    EXPECT_FALSE(c->isActive);
    EXPECT_TRUE(level->currentCheckpoint.empty());
    EXPECT_TRUE(sounding().empty());
}

TEST_F(CheckpointTest, TheTurnGoesEdgeOnThenBackShowingTheActiveFace) {
    Checkpoint* c = checkpoint("Checkpoint", 0.0f);
    auto* face = c->gameObject()->getComponentInChildren<engine::SpriteRenderer>();
    ASSERT_EQ(face->spriteName(), "star_empty");
    touch(body(), {0.0f, 1.0f});

    // Frame by frame: the width shrinks to nothing on the old face, then grows back on the new.
    float narrowest = 1.0f;
    std::string faceWhenEdgeOn;
    // Twenty frames outlast the turn, which the first test sees finished after fifteen. The scale
    // is read before each step, so the first reading is the state right after the touch.
    for (int i = 0; i < 20; ++i) {
        const engine::Vector3 s = c->transform().localScale();
        EXPECT_FLOAT_EQ(s.y, 1.0f);
        // The strict comparison keeps the first of several equally narrow frames, so the face
        // recorded is the one shown when the minimum is first reached.
        if (s.x < narrowest) {
            narrowest = s.x;
            faceWhenEdgeOn = face->spriteName();
        }
        if (face->spriteName() == "star_empty") {
            EXPECT_LE(s.x, 1.0f);
        }
        steps(1);
    }
    EXPECT_FLOAT_EQ(narrowest, 0.0f);
    EXPECT_EQ(faceWhenEdgeOn, "star_empty") << "the face changes only once it is edge-on";
    EXPECT_EQ(face->spriteName(), "star");
    EXPECT_FLOAT_EQ(c->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(c->transform().localScale().z, 0.0f);
}

}  // namespace
}  // namespace game
