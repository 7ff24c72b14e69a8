/*
 * Plays named clips on one object without a state machine and checks how playback starts, queues
 * and stops. withClips() builds an object with three clips, play() starts one at once, queue()
 * lines one up behind it, and each step() moves time on by 0.125 s. Position shows which clip is
 * writing and how far it has got, while the trace, filled through the puppet, shows the order of
 * events.
 */
#include "engine/animation/animation.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/engine/animation/animation_fixture.hpp"

namespace engine::test {
namespace {

class AnimationTest : public AnimationFixture {
protected:
    static std::shared_ptr<const AnimationClip> clip(std::string_view text) {
        return std::make_shared<AnimationClip>(AnimationClip::parse(text, "test.json"));
    }

    // An object, switched off until the clips are in, with a puppet and a legacy animation.
    Animation* withClips(bool playAutomatically, std::string defaultClip = {}) {
        GameObject* o = GameObject::create("Curtain");
        o->setActive(false);
        puppet = o->addComponent<Puppet>();
        puppet->journal = &trace;
        auto* anim = o->addComponent<Animation>();
        anim->playAutomatically = playAutomatically;
        anim->defaultClip = std::move(defaultClip);
        anim->addClip(clip(R"({"name": "Outro", "length": 0.5,
            "curves": [{"property": "position.x", "keys": [[0, 0], [0.5, 1]]}],
            "events": [{"time": 0.5, "function": "Say", "string": "outro-end"}]})"));
        anim->addClip(clip(R"({"name": "Intro", "length": 0.25,
            "curves": [{"property": "position.x", "keys": [[0, 1], [0.25, 0]]}],
            "events": [{"time": 0, "function": "Say", "string": "intro-start"}]})"));
        anim->addClip(clip(R"({"name": "Wave", "length": 0.5, "loop": true,
            "curves": [{"property": "position.y", "keys": [[0, 0], [0.5, 2]]}]})"));
        // Activation is what starts automatic playback, so it has to follow the clips and both
        // settings.
        o->setActive(true);
        return anim;
    }
};

TEST_F(AnimationTest, AQueuedClipStartsWhenThePreviousEnds) {
    Animation* anim = withClips(false);
    EXPECT_FALSE(anim->isPlaying());
    ASSERT_TRUE(anim->play("Outro"));
    ASSERT_TRUE(anim->queue("Intro"));
    step(3);
    EXPECT_TRUE(anim->isPlaying("Outro"));
    EXPECT_FLOAT_EQ(anim->transform().localPosition().x, 0.75f);
    // At 0.5 s Outro ends and Intro starts in the same step: the end event comes first, then
    // Intro's event at 0, and x is 1 under either clip.
    step();
    EXPECT_TRUE(anim->isPlaying("Intro"));
    EXPECT_EQ(trace, (std::vector<std::string>{"Say(outro-end)", "Say(intro-start)"}));
    EXPECT_FLOAT_EQ(anim->transform().localPosition().x, 1.0f);
    step();
    EXPECT_FLOAT_EQ(anim->transform().localPosition().x, 0.5f);
    // Intro's 0.25 s are over. It does not loop and nothing is queued, so playback ends with the
    // last value, 0, in place.
    step();
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(anim->transform().localPosition().x, 0.0f);
    step(2);
    EXPECT_EQ(trace.size(), 2u);
}

TEST_F(AnimationTest, AClipQueuedBehindALoopStartsAtTheEndOfItsCycle) {
    Animation* anim = withClips(false);
    anim->play("Wave");
    step(7);  // 0.875 s: three quarters into the second cycle
    EXPECT_TRUE(anim->isPlaying("Wave"));
    anim->queue("Intro");
    // The step to 1 s completes the second cycle. The loop leaves y at its end value, 2, rather
    // than wrapping to 0, and Intro has no curve for y that would change it.
    step();
    EXPECT_TRUE(anim->isPlaying("Intro"));
    EXPECT_FLOAT_EQ(anim->transform().localPosition().y, 2.0f);
}

TEST_F(AnimationTest, TheDefaultClipPlaysOnEnable) {
    struct Case {
        bool automatic;
        const char* defaultClip;
        const char* playing;  // empty: nothing
    };
    const Case cases[] = {
        {true, "Intro", "Intro"},
        {true, "", "Outro"},  // the first clip
        {false, "Intro", ""},
    };
    for (const Case& c : cases) {
        Animation* anim = withClips(c.automatic, c.defaultClip);
        // The choice is made on activation inside withClips(), so no step() is needed before
        // looking.
        EXPECT_EQ(anim->playingClip(), c.playing) << c.defaultClip;
        GameObject::destroy(anim->gameObject());
    }
}

TEST_F(AnimationTest, PlayReplacesTheQueueAndStopEndsPlayback) {
    Animation* anim = withClips(false);
    anim->play("Outro");
    anim->queue("Intro");
    step();
    anim->play("Wave");
    // Eight steps are 1 s, two full cycles of Wave; an Intro still in the queue would have taken
    // over at the end of the first.
    step(8);
    EXPECT_TRUE(anim->isPlaying("Wave"));
    anim->stop();
    EXPECT_FALSE(anim->isPlaying());
    const Vector3 frozen = anim->transform().localPosition();
    step(2);
    EXPECT_EQ(anim->transform().localPosition(), frozen);
    EXPECT_FALSE(anim->play("Missing"));
    EXPECT_FALSE(anim->queue("Missing"));
    EXPECT_EQ(logs.count(LogLevel::Warning, "\"Missing\""), 1);
}

TEST_F(AnimationTest, ClipFilesAreLoadedThroughResources) {
    write("animation/trap_idle.json",
          R"({"loop": true, "length": 1, "curves": [{"property": "scale.y", "keys": [[0, 2]]}]})");
    GameObject* trap = GameObject::create("Trap");
    // The object stays inactive while the component is added by type name and its "clips" field is
    // filled, so that the clip is known before playback starts.
    trap->setActive(false);
    Component* c = registry.create("Animation", *trap);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(registry.setField(*c, "clips", nlohmann::json::array({"animation/trap_idle.json"})),
              "");
    trap->setActive(true);
    auto* anim = static_cast<Animation*>(c);
    // The file gives no name, so the clip takes the file's, without folder and extension.
    EXPECT_EQ(anim->clipNames(), std::vector<std::string>{"trap_idle"});
    EXPECT_TRUE(anim->isPlaying("trap_idle"));
    step();
    EXPECT_FLOAT_EQ(trap->transform().localScale().y, 2.0f);
    EXPECT_EQ(registry.call(*c, "Stop"), "");
    EXPECT_FALSE(anim->isPlaying());
}

}  // namespace
}  // namespace engine::test
