/*
 * Plays the fixture's short arm animations and checks poses, events, mixes and queues against
 * values that can be worked out by hand. Most tests put entries on a track of the shared state,
 * call play(), which advances the state and applies it to the skeleton, and then read the arm bone
 * or the hand slot. A few go around the state: keys applied straight to the skeleton, world
 * transforms from hand-set bones, and skins. Time adds up over the play() calls of a test, so rows
 * of steps build on the ones before and cannot be reordered.
 */
#include "packages/skeleton/animation_state.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/packages/skeleton/skeleton_fixture.hpp"

namespace skeleton::test {
namespace {

using AnimationStateTest = SkeletonFixture;

TEST_F(AnimationStateTest, KeysInterpolateWithTheirCurves) {
    struct Case {
        const char* animation;
        float at;
        float rotation;  // setup is 0
        engine::Vector2 position;
        engine::Vector2 scale;
    };
    const Case cases[] = {
        {"walk", 0.0f, 0.0f, {1, 0}, {1, 1}},
        {"walk", 0.5f, 45.0f, {1, 0}, {1, 1}},
        {"walk", 1.0f, 90.0f, {1, 0}, {1, 1}},
        {"ease", 0.5f, 25.0f, {1, 0}, {1, 1}},  // in-quad: a quarter of the way at half time
        {"move", 0.5f, 0.0f, {2, 2}, {1, 1}},   // translation adds to the setup x of 1
        {"move", 1.0f, 0.0f, {3, 4}, {3, 2}},   // the stepped scale jumps at the next key
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.animation) + " at " + std::to_string(c.at));
        // The rows share one skeleton and an animation poses just what it has keys for. Without
        // this reset the 25 degrees left by "ease" would still be there for "move", which has no
        // rotation keys and expects 0.
        skeleton.setToSetupPose();
        data->findAnimation(c.animation)->apply(skeleton, c.at, false);
        const Bone& arm = *skeleton.findBone("arm");
        EXPECT_NEAR(arm.rotation, c.rotation, 1e-4f);
        EXPECT_NEAR(arm.x, c.position.x, 1e-4f);
        EXPECT_NEAR(arm.y, c.position.y, 1e-4f);
        EXPECT_NEAR(arm.scaleX, c.scale.x, 1e-4f);
        EXPECT_NEAR(arm.scaleY, c.scale.y, 1e-4f);
    }
}

TEST_F(AnimationStateTest, WorldTransformsFollowTheParents) {
    skeleton.findBone("root")->rotation = 90.0f;
    skeleton.findBone("arm")->rotation = 45.0f;
    skeleton.findBone("arm")->scaleX = 0.5f;
    // The lines above write local values; the world values checked below are derived from them
    // here.
    skeleton.updateWorldTransform();
    const Bone& arm = *skeleton.findBone("arm");
    // The arm sits one unit up the turned root and points up and back at 135 degrees.
    EXPECT_NEAR(arm.worldX, 0.0f, 1e-5f);
    EXPECT_NEAR(arm.worldY, 1.0f, 1e-5f);
    // The arm's own 2 units shrink to 1 under scaleX 0.5. One unit at 135 degrees is (-0.7071,
    // 0.7071), and adding the arm's origin at (0, 1) gives the expected point.
    const engine::Vector2 tip = arm.toSkeleton({2, 0});
    EXPECT_NEAR(tip.x, -0.70711f, 1e-4f);
    EXPECT_NEAR(tip.y, 1.70711f, 1e-4f);
    EXPECT_NEAR(arm.worldRotation(), 135.0f, 1e-3f);
}

TEST_F(AnimationStateTest, ANonLoopingTrackHoldsItsLastFrame) {
    TrackEntry* e = state.setAnimation(0, "walk", false);
    ASSERT_NE(e, nullptr);
    int completes = 0;
    state.onComplete = [&](const TrackEntry&) { ++completes; };
    play(0.75f);
    EXPECT_NEAR(armRotation(), 67.5f, 1e-4f);
    // The track time goes to 1.25 and then 4.25, both past the end at 1. The first step crosses
    // the end and reports completion; the second must not report it again, and the finished entry
    // stays current.
    play(0.5f);
    play(3.0f);
    EXPECT_NEAR(armRotation(), 90.0f, 1e-4f);
    EXPECT_TRUE(e->isComplete());
    EXPECT_EQ(state.current(0), e);
    EXPECT_EQ(completes, 1);
}

TEST_F(AnimationStateTest, ALoopingTrackWrapsAndCompletesEachLoop) {
    state.setAnimation(0, "walk", true);
    int completes = 0;
    state.onComplete = [&](const TrackEntry&) { ++completes; };
    // 1.25 s is one whole loop plus 0.25, so the arm is back at a quarter of 90 degrees. The next
    // step ends at 2.25 and crosses the second loop end.
    play(1.25f);
    EXPECT_NEAR(armRotation(), 22.5f, 1e-4f);
    play(1.0f);
    EXPECT_EQ(completes, 2);
}

TEST_F(AnimationStateTest, EventsFireOncePerLoopInOrder) {
    state.setAnimation(0, "walk", true);
    std::vector<std::pair<std::string, int>> fired;
    // The number tells the two keys apart, as both fire the event "step": the key at 0 has no int
    // and takes the event's default 3, the key at 0.5 sets 7.
    state.onEvent = [&](const TrackEntry&, const EventData& d, const EventKey& k) {
        fired.emplace_back(d.name, k.intValue);
    };
    struct Step {
        float dt;
        std::vector<int> values;  // of the events the step passes
    };
    // The track time after the steps is 0.25, 0.5, 0.75, 1.25 and 2.25. A key belongs to the step
    // that lands on it, so the third step does not fire 7 again. The last step passes 1.5 before
    // 2.0, hence 7 before 3.
    const Step steps[] = {
        {0.25f, {3}},                 // the key at 0 fires on the first step
        {0.25f, {7}},                 // exactly on the key at 0.5
        {0.25f, {}},    {0.5f, {3}},  // over the loop boundary: the next loop's 0
        {1.0f, {7, 3}},               // a whole loop in one step: each once
    };
    for (const Step& s : steps) {
        fired.clear();
        play(s.dt);
        std::vector<int> values;
        for (const auto& f : fired) {
            EXPECT_EQ(f.first, "step");
            values.push_back(f.second);
        }
        EXPECT_EQ(values, s.values) << "after a step of " << s.dt;
    }
}

TEST_F(AnimationStateTest, AQueuedEntryStartsWhenTheOneBeforeEnds) {
    struct Case {
        const char* what;
        bool firstLoops;
        float delay;
        float before;  // last moment the first entry still plays
        float after;   // first moment the queued one has begun
    };
    // "walk" lasts 1 s, so the switch is due at 1 + delay: 1.0, 1.5 and 1.0. The two moments lie
    // 0.25 s to either side of it. A looping entry has no end of its own and gives way at the end
    // of its current loop.
    const Case cases[] = {
        {"after a single play", false, 0.0f, 0.75f, 1.25f},
        {"with a delay", false, 0.5f, 1.25f, 1.75f},
        {"at the end of the loop it is in", true, 0.0f, 0.75f, 1.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnimationState s(data);
        s.setAnimation(0, "walk", c.firstLoops);
        TrackEntry* next = s.addAnimation(0, "wave", true, c.delay);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(s.queued(0), 1u);
        s.setMix("walk", "wave", 0.0f);
        s.update(c.before);
        EXPECT_EQ(s.current(0)->animation->name, "walk");
        // update() takes a step and not a moment, so the time already played is subtracted.
        s.update(c.after - c.before);
        ASSERT_EQ(s.current(0), next);
        // The time past the switch is carried over.
        EXPECT_NEAR(next->trackTime, c.after - 1.0f - c.delay, 1e-5f);
        EXPECT_EQ(s.queued(0), 0u);
    }
}

TEST_F(AnimationStateTest, QueuedEntriesPlayInTurnAndAnEmptyTrackWaitsOutTheDelay) {
    state.setDefaultMix(0.0f);
    state.setMix("walk", "wave", 0.0f);
    // On an empty track the entry becomes current at once but holds its start back for the delay.
    // Here "walk" runs from 0.5 to 1.5, "wave" from 1.5 to 3.5 and the looping "walk" from then
    // on. The checks fall at 0.25, 1.0, 2.0 and 4.0.
    TrackEntry* first = state.addAnimation(0, "walk", false, 0.5f);
    state.addAnimation(0, "wave", false);
    state.addAnimation(0, "walk", true);
    ASSERT_EQ(state.current(0), first);
    play(0.25f);
    EXPECT_FLOAT_EQ(armRotation(), 0.0f);  // still waiting: setup pose
    play(0.75f);
    EXPECT_NEAR(armRotation(), 45.0f, 1e-4f);
    play(1.0f);
    EXPECT_EQ(state.current(0)->animation->name, "wave");
    play(2.0f);
    EXPECT_EQ(state.current(0)->animation->name, "walk");
    EXPECT_TRUE(state.current(0)->loop);
}

TEST_F(AnimationStateTest, SettingReplacesTheEntryAndDropsTheQueue) {
    state.setAnimation(0, "walk", false);
    state.addAnimation(0, "wave", true);
    TrackEntry* grab = state.setAnimation(0, "grab", false);
    EXPECT_EQ(state.current(0), grab);
    EXPECT_EQ(state.queued(0), 0u);
}

TEST_F(AnimationStateTest, MixingWeighsTheNewEntryInOverTheMixDuration) {
    state.setAnimation(0, "walk", true);
    play(0.5f);  // walk at 45
    TrackEntry* wave = state.setAnimation(0, "wave", true);
    ASSERT_NE(wave, nullptr);
    EXPECT_FLOAT_EQ(wave->mixDuration, 0.5f);  // the authored pair
    // alpha is the time since "wave" was set over the 0.5 s mix, so 0.125 s gives 0.25. In that
    // first row "walk" has reached 56.25 degrees and keeps three quarters of the weight: 42.19 +
    // 45 = 87.19.
    struct Step {
        float dt;
        float alpha;
        float rotation;
    };
    // walk goes on moving while it fades out: 45 + 90 t; wave holds 180.
    const Step steps[] = {
        {0.125f, 0.25f, (45.0f + 11.25f) * 0.75f + 180.0f * 0.25f},
        {0.125f, 0.5f, (45.0f + 22.5f) * 0.5f + 180.0f * 0.5f},
        {0.25f, 1.0f, 180.0f},
    };
    for (const Step& s : steps) {
        play(s.dt);
        EXPECT_NEAR(wave->mixAlpha(), s.alpha, 1e-5f);
        EXPECT_NEAR(armRotation(), s.rotation, 1e-3f);
    }
    // With the mix finished, the new entry lets go of the one it faded from.
    EXPECT_EQ(wave->mixingFrom, nullptr);
}

TEST_F(AnimationStateTest, MixDurationsComeFromTheCallerThenThePairThenTheDefault) {
    const Animation& walk = *data->findAnimation("walk");
    const Animation& wave = *data->findAnimation("wave");
    const Animation& grab = *data->findAnimation("grab");
    EXPECT_FLOAT_EQ(state.mixFor(walk, wave), 0.5f);
    // Pairs have a direction: the data names "walk" to "wave", so the way back falls to the
    // default, which the data sets to 0.
    EXPECT_FLOAT_EQ(state.mixFor(wave, walk), 0.0f);
    state.setDefaultMix(0.2f);
    EXPECT_FLOAT_EQ(state.mixFor(wave, walk), 0.2f);
    state.setMix("walk", "wave", 0.3f);
    EXPECT_FLOAT_EQ(state.mixFor(walk, wave), 0.3f);
    EXPECT_FLOAT_EQ(state.mixFor(walk, grab), 0.2f);
}

TEST_F(AnimationStateTest, AnUnknownNameLogsAndLeavesTheTrackAlone) {
    TrackEntry* walk = state.setAnimation(0, "walk", true);
    // A failed lookup returns null, so a caller that goes on to use the entry has to check it
    // first.
    EXPECT_EQ(state.setAnimation(0, "fly", true), nullptr);
    EXPECT_EQ(state.addAnimation(0, "swim", true), nullptr);
    EXPECT_EQ(state.current(0), walk);
    EXPECT_EQ(state.queued(0), 0u);
    EXPECT_EQ(logs.errors("no animation named 'fly'"), 1);
    EXPECT_EQ(logs.errors("no animation named 'swim'"), 1);
}

TEST_F(AnimationStateTest, ClearingEmptiesTheTracksAndShowsTheSetupPose) {
    state.setAnimation(0, "walk", true);
    state.setAnimation(1, "grab", true);
    play(0.5f);
    ASSERT_NE(armRotation(), 0.0f);
    state.clearTracks();
    // The pose is checked after another play(), when the state is applied with no tracks left. By
    // then "grab" had switched the hand to "fist", so this covers the slot as well as the bone.
    play(0.5f);
    EXPECT_EQ(state.current(0), nullptr);
    EXPECT_EQ(state.trackCount(), 0);
    EXPECT_FLOAT_EQ(armRotation(), 0.0f);
    EXPECT_EQ(skeleton.findSlot("hand")->attachmentName, "open");
    // The data stays: the state plays again at once.
    EXPECT_NE(state.setAnimation(0, "wave", true), nullptr);
}

TEST_F(AnimationStateTest, SlotKeysSwitchAttachmentsAndTint) {
    state.setAnimation(0, "grab", false);
    struct Step {
        float dt;
        const char* attachment;  // shown afterwards; "" for none
        float gray;              // the hand's colour channels
    };
    // The track time after the steps is 0.125, 0.375 and 0.875, on either side of the attachment
    // keys at 0.25 and 0.75. The tint runs evenly from black at 0 to white at 1, so the expected
    // gray equals the time.
    const Step steps[] = {
        {0.125f, "open", 0.125f},  // before the first key the setup attachment stays
        {0.25f, "fist", 0.375f},
        {0.5f, "", 0.875f},  // a null name hides the slot
    };
    for (const Step& s : steps) {
        play(s.dt);
        const Slot& hand = *skeleton.findSlot("hand");
        EXPECT_EQ(hand.attachmentName, s.attachment);
        // Name and pointer must agree: a hidden slot has an empty name and a null attachment, a
        // shown one has both set.
        EXPECT_EQ(hand.attachment == nullptr, std::string(s.attachment).empty());
        EXPECT_NEAR(hand.color.r, s.gray, 1e-4f);
        EXPECT_NEAR(hand.color.b, s.gray, 1e-4f);
    }
}

TEST_F(AnimationStateTest, LaterTracksPoseOverEarlierOnes) {
    state.setAnimation(0, "walk", true);
    state.setAnimation(1, "grab", true);
    play(0.5f);
    // "grab" has keys for the hand slot alone, so the arm rotation from track 0 shows through.
    EXPECT_NEAR(armRotation(), 45.0f, 1e-4f);
    EXPECT_EQ(skeleton.findSlot("hand")->attachmentName, "fist");
    // No pair covers "grab" to "wave" and the default mix is 0, so "wave" counts in full from the
    // first step.
    state.setAnimation(1, "wave", true);
    play(0.25f);
    EXPECT_NEAR(armRotation(), 180.0f, 1e-4f);
    state.clearTrack(1);
    // "walk" kept running underneath and now stands at exactly 1.0. A looping entry that lands on
    // its loop end shows the last frame, 90, and not the first, 0.
    play(0.25f);
    EXPECT_NEAR(armRotation(), 90.0f, 1e-4f);
}

TEST_F(AnimationStateTest, ListenersMayChangeTheTracks) {
    state.setAnimation(0, "walk", false);
    // The listener replaces the entry it is being told about, from inside play(). The name check
    // keeps it from setting "wave" again when that completes a loop.
    state.onComplete = [&](const TrackEntry& e) {
        if (e.animation->name == "walk")
            state.setAnimation(0, "wave", true);
    };
    play(1.5f);
    EXPECT_EQ(state.current(0)->animation->name, "wave");
}

TEST_F(AnimationStateTest, SkinsChangeColoursAndAttachmentsUnknownOnesAreKept) {
    struct Case {
        const char* skin;
        bool known;
        const char* wearing;  // afterwards
        engine::Color body;
        Shape::Type hand;
    };
    // The order matters: "purple" is unknown and must leave on the "blue_2" of the row before.
    // "blue" recolours the body and swaps the open hand's line for a circle, which is stored as an
    // ellipse; "blue_2" inherits both.
    const Case cases[] = {
        {"blue", true, "blue", {0, 0, 1, 1}, Shape::Type::Ellipse},
        {"blue_2", true, "blue_2", {0, 0, 1, 1}, Shape::Type::Ellipse},
        {"purple", false, "blue_2", {0, 0, 1, 1}, Shape::Type::Ellipse},
        {"default", true, "default", {1, 0, 0, 1}, Shape::Type::Line},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skin);
        EXPECT_EQ(skeleton.setSkin(c.skin), c.known);
        skeleton.setSlotsToSetupPose();
        EXPECT_EQ(skeleton.skin().name, c.wearing);
        EXPECT_EQ(skeleton.findSlot("body")->color, c.body);
        ASSERT_NE(skeleton.findSlot("hand")->attachment, nullptr);
        EXPECT_EQ(skeleton.findSlot("hand")->attachment->shapes[0].type, c.hand);
    }
    // The skin's own colours, then the slot's; an attachment the skin lacks comes from default.
    skeleton.setSkin("blue_2");
    skeleton.setSlotsToSetupPose();
    EXPECT_EQ(skeleton.findSlot("hand")->color, engine::Color(0, 1, 0, 1));
    skeleton.setAttachment(*skeleton.findSlot("hand"), "fist");
    EXPECT_NE(skeleton.findSlot("hand")->attachment, nullptr);
    // Asking again for an unknown skin does not log again.
    skeleton.setSkin("purple");
    EXPECT_EQ(logs.errors("no skin named 'purple'"), 1);
}

}  // namespace
}  // namespace skeleton::test
