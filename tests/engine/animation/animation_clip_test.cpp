/*
 * Checks animation clips from both ends: what a parsed clip holds, and what its curves write into
 * a live object. The playback tests build an animator from inline JSON through the fixture's
 * animated(), advance it with step(), then read the transform, the puppet's fields and the
 * captured log. Targets are found by child path, component name and field name, so the objects a
 * clip names have to be in place before it is sampled. The parsing test needs no object and looks
 * at the AnimationClip alone.
 */
#include "engine/animation/animation_clip.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/animation/animator.hpp"
#include "tests/engine/animation/animation_fixture.hpp"

namespace engine::test {
namespace {

class AnimationClipTest : public AnimationFixture {};

// One 2 s clip driving every kind of channel, sampled at chosen times through play().
TEST_F(AnimationClipTest, CurvesDriveTransformsChildrenAndFields) {
    Animator* a = animated(R"({"layers": [{"states": [{"name": "Pose", "clip": {
      "length": 2,
      "curves": [
        {"property": "position.x", "keys": [[0, 0], [2, 4]]},
        {"property": "position.y", "keys": [{"time": 0, "value": 1, "in": 0, "out": 0},
                                            {"time": 2, "value": 3, "in": 0, "out": 0}]},
        {"property": "rotation.z", "keys": [[0, 0], [2, 90]]},
        {"property": "scale.x", "keys": [[0, 1], [2, 3]]},
        {"path": "Arm/Hand", "property": "position.x", "keys": [[0, 10], [2, 20]]},
        {"path": "Arm/Hand", "property": "scale.y", "keys": [[0, 2]]},
        {"component": "Puppet", "field": "glow", "keys": [[0, 0], [2, 1]]},
        {"component": "Puppet", "field": "frame", "keys": [[0, 0], [2, 8]]},
        {"component": "Puppet", "field": "sprite", "keys": [[0, "run_0"], [0.5, "run_1"], [1.5, "run_2"]]},
        {"component": "Puppet", "field": "lit", "keys": [[0, false], [1, true]]},
        {"component": "Hitbox", "field": "enabled", "keys": [[0, false], [1.5, true]]}
      ]}}]}]})");
    GameObject* arm = GameObject::create("Arm");
    arm->transform().setParent(&a->transform(), false);
    GameObject* hand = GameObject::create("Hand");
    hand->transform().setParent(&arm->transform(), false);
    auto* hitbox = a->gameObject()->addComponent<Hitbox>();
    // Arm, Hand and the Hitbox are added after animated() has set the controller, so the animator
    // is bound again once all the clip's targets exist.
    a->rebind();

    struct Case {
        float time;
        float x, y, rotation, scaleX, handX;
        float glow;
        int frame;
        const char* sprite;
        bool lit, hitbox;
    };
    // Two number keys give a straight line, except for position.y, whose zero tangents ease it: at
    // 0.5 s, a quarter of the way, the fraction is 3/16 - 2/64 = 0.15625, so y is 1 + 2 x 0.15625
    // = 1.3125. Sprites and bools hold the last key reached, and a key counts from its own time:
    // the sprite is already run_1 at 0.5 s.
    const Case cases[] = {
        {0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 10.0f, 0.0f, 0, "run_0", false, false},
        {0.5f, 1.0f, 1.3125f, 22.5f, 1.5f, 12.5f, 0.25f, 2, "run_1", false, false},
        {1.0f, 2.0f, 2.0f, 45.0f, 2.0f, 15.0f, 0.5f, 4, "run_1", true, false},
        {1.25f, 2.5f, 2.3671875f, 56.25f, 2.25f, 16.25f, 0.625f, 5, "run_1", true, false},
        {1.5f, 3.0f, 2.6875f, 67.5f, 2.5f, 17.5f, 0.75f, 6, "run_2", true, true},
        {2.0f, 4.0f, 3.0f, 90.0f, 3.0f, 20.0f, 1.0f, 8, "run_2", true, true},
    };
    for (const Case& c : cases) {
        // play() takes a fraction of the clip, so 1.25 s of 2 s is 0.625. The step that applies it
        // samples that very point without adding its own 0.125 s; otherwise each row would be one
        // frame late.
        a->play("Pose", c.time / 2.0f);
        step();
        const Transform& t = a->transform();
        EXPECT_FLOAT_EQ(t.localPosition().x, c.x) << c.time;
        EXPECT_FLOAT_EQ(t.localPosition().y, c.y) << c.time;
        EXPECT_NEAR(t.localEulerAngles().z, c.rotation, 1e-3f) << c.time;
        EXPECT_FLOAT_EQ(t.localScale().x, c.scaleX) << c.time;
        EXPECT_FLOAT_EQ(hand->transform().localPosition().x, c.handX) << c.time;
        EXPECT_FLOAT_EQ(hand->transform().localScale().y, 2.0f) << c.time;
        EXPECT_FLOAT_EQ(puppet->glow, c.glow) << c.time;
        EXPECT_EQ(puppet->frame, c.frame) << c.time;
        EXPECT_EQ(puppet->sprite, c.sprite) << c.time;
        EXPECT_EQ(puppet->lit, c.lit) << c.time;
        EXPECT_EQ(hitbox->enabled(), c.hitbox) << c.time;
    }
    EXPECT_EQ(logs.count(LogLevel::Warning), 0);
}

TEST_F(AnimationClipTest, MissingTargetsWarnOnceAndTheRestStillPlays) {
    Animator* a = animated(R"({"layers": [{"states": [{"name": "S", "clip": {"curves": [
        {"path": "Tail", "property": "position.x", "keys": [[0, 1]]},
        {"component": "Hitbox", "field": "enabled", "keys": [[0, true]]},
        {"component": "Puppet", "field": "colour", "keys": [[0, 1]]},
        {"property": "position.y", "keys": [[0, 5]]}]}}]}]})");
    // Several frames, so that a warning repeated per frame would push the counts above one.
    step(3);
    EXPECT_EQ(logs.count(LogLevel::Warning, "no child \"Tail\""), 1);
    EXPECT_EQ(logs.count(LogLevel::Warning, "no Hitbox"), 1);
    EXPECT_EQ(logs.count(LogLevel::Warning, "no field \"colour\""), 1);
    EXPECT_FLOAT_EQ(a->transform().localPosition().y, 5.0f);
}

TEST_F(AnimationClipTest, ParsedClipKeepsItsShape) {
    const AnimationClip clip = AnimationClip::parse(R"({
        "name": "Swing", "loop": true, "skeleton": "swing",
        "curves": [{"property": "rotation.z", "keys": [[0, 0], [0.75, 30]]}],
        "events": [{"time": 0.5, "function": "PlaySFX"},
                   {"time": 0.25, "function": "SetFire", "int": 2},
                   {"time": 0.25, "function": "Pitch", "float": 1.5}]})",
                                                    "clips/swing.json");
    EXPECT_EQ(clip.name, "Swing");
    EXPECT_TRUE(clip.loop);
    EXPECT_EQ(clip.skeletonAnimation, "swing");
    EXPECT_FLOAT_EQ(clip.length, 0.75f);  // the last key
    ASSERT_EQ(clip.events.size(), 3u);
    // Events are sorted by time, and the two at 0.25 s keep their order in the file: SetFire,
    // Pitch, then PlaySFX at 0.5 s. The key that carries the argument picks the variant's type,
    // and no such key leaves it std::monostate.
    EXPECT_EQ(clip.events[0].function, "SetFire");
    EXPECT_EQ(std::get<int>(clip.events[0].argument), 2);
    EXPECT_FLOAT_EQ(std::get<float>(clip.events[1].argument), 1.5f);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(clip.events[2].argument));
    // Named after the file without a name of its own.
    EXPECT_EQ(AnimationClip::parse(R"({"length": 1})", "clips/hop.json").name, "hop");
}

}  // namespace
}  // namespace engine::test
