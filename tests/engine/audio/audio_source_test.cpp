// Audio sources on the silent output: how long sounds last, what reaches one-shots already
// playing, and distance roll-off.
#include "engine/audio/audio_source.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_types.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/types/type_registry.hpp"
#include "tests/engine/audio/audio_fixture.hpp"

namespace engine {
namespace {

// Runs audio sources on the silent output, where a test moves sound time on by passing a step to
// frame() rather than by waiting. A test makes an object with a source, starts clips as the main
// clip or as one-shots, steps frames, then reads the source's own state or the mixer's voices.
// Levels are measured by rendering the mixer directly, which gives the fixture's steady tone
// scaled by the gains in force. Sources get raw clip pointers, so each clip is held by a local in
// the test while its sounds play.
class AudioSourceTest : public test::AudioFixture {
public:
    AudioSource* source(const std::string& name = "Source") {
        return GameObject::create(name)->addComponent<AudioSource>();
    }
    // A new source already playing `clip` as its main clip.
    AudioSource* playing(const AudioClip* clip, bool loop = false) {
        AudioSource* s = source();
        s->setClip(clip);
        if (loop)
            s->setLoop(true);
        // Clip and loop flag are set before play(), because setClip() stops the main clip and
        // would undo an earlier start.
        s->play();
        return s;
    }
};

// One sound and the frame on which it must be over. framesToEnd is length / pitch / frameStep
// rounded up: 1.0 s at pitch 0.5 takes 2 s, which is 16 frames of 0.125 s.
struct TimingCase {
    const char* name;
    double length;  // seconds
    float pitch;
    double frameStep;  // binary fractions, so sums are exact
    int framesToEnd;   // playing after every frame before this one, over after it
};

// Apart from the last row, the end falls exactly on a frame boundary, so an error of one frame in
// either direction shows. The last clip has only 10 sample frames at 1000 Hz and ends well inside
// its first frame.
const TimingCase kTimingCases[] = {
    {"pitch 1", 1.0, 1.0f, 0.125, 8},
    {"pitch 2 ends in half the time", 1.0, 2.0f, 0.125, 4},
    {"pitch 0.5 takes twice as long", 1.0, 0.5f, 0.125, 16},
    {"small frame steps", 0.5, 1.0f, 1.0 / 64.0, 32},
    {"clip shorter than a frame ends on the next frame", 0.01, 1.0f, 0.125, 1},
};

// Every row runs twice, because one-shots and the main clip are started by different calls but
// must last equally long.
TEST_F(AudioSourceTest, SoundsEndWhenTheClipWouldEndAtItsPitch) {
    for (const TimingCase& c : kTimingCases) {
        for (bool oneShot : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (oneShot ? " (one-shot)" : " (main clip)"));
            auto clip = seconds("c", c.length);
            AudioSource* s = source();
            s->setPitch(c.pitch);
            if (oneShot) {
                s->playOneShot(clip.get());
            } else {
                s->setClip(clip.get());
                s->play();
            }
            // Checks the frames before the last one. With framesToEnd at 1 the body never runs,
            // and only the end is checked.
            for (int i = 1; i < c.framesToEnd; ++i) {
                frame(c.frameStep);
                ASSERT_TRUE(s->isPlaying()) << "after frame " << i;
            }
            // Reaching the end exactly counts as over: at pitch 2, four frames of 0.125 s use up
            // the whole 1.0 s clip.
            frame(c.frameStep);
            EXPECT_FALSE(s->isPlaying());
            EXPECT_EQ(s->oneShotsPlaying(), 0);
            GameObject::destroy(s->gameObject());
            // A frame of zero length lets the destroy go through without moving sound time, while
            // the clip of this pass is still alive.
            frame(0.0);
        }
    }
}

// The frame in which the sound starts does not use up any of it. A 0.5 s clip therefore lasts four
// more frames of 0.125 s, five in all with the starting one.
TEST_F(AudioSourceTest, PlayFromAnUpdateCountsFromThatFrame) {
    // Starts its one-shot from inside the frame's update. The flag limits it to the first update,
    // as a later start would keep the source playing past the expected end.
    struct Player : Component {
        AudioSource* source = nullptr;
        const AudioClip* clip = nullptr;
        bool played = false;
        void onUpdate() override {
            if (!played)
                source->playOneShot(clip);
            played = true;
        }
    };
    auto clip = seconds("c", 0.5);
    AudioSource* s = source();
    Player* p = s->gameObject()->addComponent<Player>();
    // Both pointers must be set before the first frame, since onUpdate() uses them without a
    // check.
    p->source = s;
    p->clip = clip.get();
    frame(0.125);  // plays here
    for (int i = 0; i < 3; ++i) {
        frame(0.125);
        EXPECT_TRUE(s->isPlaying());
    }
    // The fourth frame after the start: 4 x 0.125 s is the full 0.5 s.
    frame(0.125);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, LoopsNeverEndAndTimeWrapsAround) {
    auto clip = seconds("loop", 0.25);
    AudioSource* s = playing(clip.get(), /*loop=*/true);
    frames(37, 0.125);  // 4.625 s
    EXPECT_TRUE(s->isPlaying());
    // 18 full passes of 0.25 s take 4.5 s, which leaves 0.125 s into the next one.
    EXPECT_DOUBLE_EQ(s->time(), 0.125);
    // Turning the loop off lets it run out at the end of the current pass.
    s->setLoop(false);
    // The pass had 0.125 s left, so one more frame finishes it.
    frame(0.125);
    EXPECT_FALSE(s->isPlaying());
}

// Sound follows the real frame step, not the scaled one: four frames of 0.125 s still use up 0.5 s
// of clip while game time stands still.
TEST_F(AudioSourceTest, SoundsGoOnAtTimeScaleZero) {
    auto clip = seconds("c", 0.5);
    AudioSource* s = source();
    s->playOneShot(clip.get());
    Time::setTimeScale(0.0f);
    frames(3, 0.125);
    EXPECT_TRUE(s->isPlaying());
    frame(0.125);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndCountAsPlaying) {
    auto longClip = seconds("long", 1.0);
    auto shortClip = seconds("short", 0.25);
    AudioSource* s = source();
    // The main clip is set but not played, so isPlaying() below rests on the one-shots alone.
    s->setClip(longClip.get());
    s->playOneShot(longClip.get());
    frame(0.25);
    s->playOneShot(shortClip.get());
    s->playOneShot(shortClip.get());
    EXPECT_EQ(s->oneShotsPlaying(), 3);
    EXPECT_EQ(s->clip(), longClip.get()) << "one-shots leave the main clip alone";
    // Now at 0.5 s: both short sounds, started at 0.25 s, are over, and the long one is half way.
    frame(0.25);
    EXPECT_EQ(s->oneShotsPlaying(), 1);
    EXPECT_TRUE(s->isPlaying());
    frames(2, 0.25);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, StopEndsMainClipAndOneShots) {
    auto clip = seconds("c", 1.0);
    AudioSource* s = playing(clip.get(), /*loop=*/true);
    s->playOneShot(clip.get());
    s->playOneShot(clip.get());
    // Each sound has a voice of its own: one for the main clip and two for the one-shots.
    EXPECT_EQ(Audio::current()->mixer().activeVoices(), 3u);
    s->stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->oneShotsPlaying(), 0);
    EXPECT_EQ(Audio::current()->mixer().activeVoices(), 0u);
    // Stopping also rewinds the main clip, unlike pause(), which keeps its position.
    EXPECT_EQ(s->time(), 0.0);
}

TEST_F(AudioSourceTest, PlayRestartsTheMainClipOnly) {
    auto clip = seconds("c", 1.0);
    AudioSource* s = playing(clip.get());
    s->playOneShot(clip.get());
    frames(2, 0.25);
    EXPECT_DOUBLE_EQ(s->time(), 0.5);
    // Only the main clip goes back to 0. The one-shot stays at 0.5 s, so two more frames of 0.25 s
    // end it while the main clip is half way.
    s->play();
    EXPECT_DOUBLE_EQ(s->time(), 0.0);
    EXPECT_EQ(s->oneShotsPlaying(), 1);
    frames(2, 0.25);
    EXPECT_EQ(s->oneShotsPlaying(), 0) << "the one-shot ran its own course";
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, PitchChangeReachesOneShotsAlreadyPlaying) {
    auto clip = seconds("c", 1.0);
    AudioSource* s = source();
    s->playOneShot(clip.get());
    frames(4, 0.125);  // half of it
    // The remaining 0.5 s of clip now passes at double speed, so it lasts 0.25 s, or two frames.
    s->setPitch(2.0f);
    frame(0.125);
    EXPECT_TRUE(s->isPlaying());
    frame(0.125);
    EXPECT_FALSE(s->isPlaying());
}

// Settings for one source and the level they give: volume clamped to 0..1, times one-shot scale,
// times master, or 0 when muted. For example 0.5 x 0.5 x 1 is 0.25.
struct LevelCase {
    const char* name;
    float volume;
    bool mute;
    float oneShotScale;
    float master;
    float expected;  // of full level
};

const LevelCase kLevelCases[] = {
    {"full", 1.0f, false, 1.0f, 1.0f, 1.0f},
    {"volume", 0.5f, false, 1.0f, 1.0f, 0.5f},
    {"volume above 1 is clamped", 3.0f, false, 1.0f, 1.0f, 1.0f},
    {"negative volume is clamped", -1.0f, false, 1.0f, 1.0f, 0.0f},
    {"one-shot scale", 1.0f, false, 0.5f, 1.0f, 0.5f},
    {"volume times scale", 0.5f, false, 0.5f, 1.0f, 0.25f},
    {"mute", 1.0f, true, 1.0f, 1.0f, 0.0f},
    {"master volume", 1.0f, false, 1.0f, 0.5f, 0.5f},
};

TEST_F(AudioSourceTest, VolumeMuteAndMasterReachSoundsAlreadyPlaying) {
    // Long enough to outlast every row, as a measurement renders just two small buffers and the
    // frames here have zero length.
    auto clip = seconds("c", 10.0);
    for (const LevelCase& c : kLevelCases) {
        SCOPED_TRACE(c.name);
        AudioSource* s = source();
        // Started before volume, mute and master are set, so the new values have to reach a voice
        // that is already running.
        s->playOneShot(clip.get(), c.oneShotScale);
        Audio::current()->setMasterVolume(c.master);
        s->setVolume(c.volume);
        s->setMute(c.mute);
        EXPECT_NEAR(renderedPeak(), kPeak * c.expected, 1e-3);
        // The main clip follows the same rules, without the one-shot scale.
        s->stop();
        s->setClip(clip.get());
        s->play();
        // Takes the one-shot scale back out of the expected level: 0.25 / 0.5 gives 0.5 for the
        // main clip. The test for zero avoids a division by zero.
        float main = c.oneShotScale > 0.0f ? c.expected / c.oneShotScale : 0.0f;
        EXPECT_NEAR(renderedPeak(), kPeak * main, 1e-3);
        s->setMute(false);
        // Master volume belongs to the whole audio system and outlives this source, so destroying
        // the object would not restore it.
        Audio::current()->setMasterVolume(1.0f);
        GameObject::destroy(s->gameObject());
        frame(0.0);
    }
}

// Pan lowers the side the sound moves away from and leaves the other at full level: -1 silences
// the right, 0.5 halves the left.
TEST_F(AudioSourceTest, PanMovesTheSoundBetweenSides) {
    auto clip = seconds("c", 10.0);
    AudioSource* s = source();
    s->setPan(-1.0f);
    s->playOneShot(clip.get());
    std::vector<float> buffer(2 * 32, 0.0f);
    Audio::current()->mixer().render(buffer.data(), 32);
    // Samples are interleaved left, right, so 62 and 63 are the two sides of the last of the 32
    // frames.
    EXPECT_NEAR(buffer[62], kPeak, 1e-3);
    EXPECT_NEAR(buffer[63], 0.0f, 1e-6);
    s->setPan(0.5f);
    std::fill(buffer.begin(), buffer.end(), 0.0f);
    Audio::current()->mixer().render(buffer.data(), 32);
    // The first buffer after the pan change is thrown away, because the gains may still be moving
    // in it. Clearing keeps old samples out of the check.
    std::fill(buffer.begin(), buffer.end(), 0.0f);
    Audio::current()->mixer().render(buffer.data(), 32);
    EXPECT_NEAR(buffer[62], kPeak * 0.5f, 1e-3);
    EXPECT_NEAR(buffer[63], kPeak, 1e-3);
}

// Expected gain is 1 - blend x (1 - rolloff), where rolloff falls from 1 at the listener to 0 at
// maxDistance. At distance 40 with a range of 10 rolloff is 0, so a blend of 0.5 leaves 0.5.
struct RolloffCase {
    const char* name;
    Vector3 listener;
    Vector3 source;
    float maxDistance;
    float blend;
    float expected;
};

// Distances use x and y only: offset (3, 4) is 5 units whatever the depth, giving 0.5 over a range
// of 10. A range of 0 must give silence, not a division by zero.
const RolloffCase kRolloffCases[] = {
    {"at the listener", {0, 0, -10}, {0, 0, 0}, 10, 1, 1.0f},
    {"half way", {0, 0, -10}, {5, 0, 0}, 10, 1, 0.5f},
    {"at the maximum distance", {0, 0, -10}, {0, 10, 0}, 10, 1, 0.0f},
    {"beyond it", {0, 0, -10}, {40, 0, 0}, 10, 1, 0.0f},
    {"depth is ignored", {0, 0, -10}, {3, 4, 500}, 10, 1, 0.5f},
    {"listener elsewhere", {10, 0, -10}, {10, -5, 0}, 20, 1, 0.75f},
    {"half blend", {0, 0, -10}, {40, 0, 0}, 10, 0.5f, 0.5f},
    {"flat sound ignores distance", {0, 0, -10}, {40, 0, 0}, 10, 0, 1.0f},
    {"no distance range", {0, 0, -10}, {1, 0, 0}, 0, 1, 0.0f},
};

TEST_F(AudioSourceTest, SpatialRolloffIsLinearInTheXyPlane) {
    AudioListener* listener = GameObject::create("Camera")->addComponent<AudioListener>();
    auto clip = seconds("c", 10.0);
    AudioSource* s = source();
    // One sound plays through all the rows, so each change of position, range or blend must reach
    // a voice already running.
    s->playOneShot(clip.get());
    for (const RolloffCase& c : kRolloffCases) {
        SCOPED_TRACE(c.name);
        listener->transform().setPosition(c.listener);
        s->transform().setPosition(c.source);
        s->setMaxDistance(c.maxDistance);
        s->setSpatialBlend(c.blend);
        // The gain is worked out from the current positions when asked for, so no frame is needed
        // before this check.
        EXPECT_NEAR(s->effectiveGain(), c.expected, 1e-5);
        // The mixer hears it once a frame has refreshed the source.
        frame(0.0);
        EXPECT_NEAR(renderedPeak(), kPeak * c.expected, 1e-3);
    }
}

// Roll-off needs an enabled listener. The source is 100 units out with a range of 10, so adding a
// listener silences it and disabling that listener brings back full level, both without a frame in
// between.
TEST_F(AudioSourceTest, WithoutAListenerSoundsPlayAtTheirOwnLevel) {
    AudioSource* s = source();
    s->transform().setPosition({100, 0, 0});
    s->setSpatialBlend(1.0f);
    s->setMaxDistance(10.0f);
    EXPECT_FLOAT_EQ(s->effectiveGain(), 1.0f);
    AudioListener* l = GameObject::create("Camera")->addComponent<AudioListener>();
    EXPECT_FLOAT_EQ(s->effectiveGain(), 0.0f);
    l->setEnabled(false);
    EXPECT_FLOAT_EQ(s->effectiveGain(), 1.0f);
}

TEST_F(AudioSourceTest, FollowTargetCarriesTheSoundUntilTheTargetIsGone) {
    GameObject* block = GameObject::create("Block");
    AudioSource* s = source("Scrape");
    s->setFollowTarget(&block->transform());
    block->transform().setPosition({4, 2, 0});
    // The followed position is picked up during a frame, so each move of the block is followed by
    // one.
    frame(0.0);
    EXPECT_EQ(s->soundPosition(), Vector2(4, 2));
    block->transform().setPosition({6, 3, 0});
    frame(0.0);
    GameObject::destroy(block);
    frame(0.0);
    EXPECT_EQ(s->soundPosition(), Vector2(6, 3)) << "stays where the target last was";
    // With the target gone, the source's own transform decides the position again.
    s->transform().setPosition({1, 1, 0});
    frame(0.0);
    EXPECT_EQ(s->soundPosition(), Vector2(1, 1)) << "no longer pulled along";
}

TEST_F(AudioSourceTest, SwitchingOffStopsAndAnOffSourceStaysQuiet) {
    auto clip = seconds("c", 1.0);
    AudioSource* s = playing(clip.get(), /*loop=*/true);
    s->playOneShot(clip.get());
    // Takes effect at once: the voices are gone before any frame runs.
    s->gameObject()->setActive(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(Audio::current()->mixer().activeVoices(), 0u);
    s->play();
    s->playOneShot(clip.get());
    EXPECT_FALSE(s->isPlaying());
    // One warning for each refused call, play() and playOneShot().
    EXPECT_EQ(logs.count(LogLevel::Warning, "is off"), 2);
}

TEST_F(AudioSourceTest, DestroyingTheObjectEndsItsSounds) {
    auto clip = seconds("c", 1.0);
    AudioSource* s = source();
    s->playOneShot(clip.get());
    GameObject::destroy(s->gameObject());
    frame(0.0);
    EXPECT_EQ(Audio::current()->mixer().activeVoices(), 0u);
}

// A paused source reports that it is not playing, yet keeps its sounds. The 2 s that pass while
// paused cost them nothing, so both still have 0.25 s to go afterwards.
TEST_F(AudioSourceTest, PauseHoldsEverySoundWhereItIs) {
    auto clip = seconds("c", 0.5);
    AudioSource* s = playing(clip.get());
    s->playOneShot(clip.get());
    frame(0.25);
    s->pause();
    EXPECT_FALSE(s->isPlaying());
    frames(8, 0.25);
    s->unPause();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_DOUBLE_EQ(s->time(), 0.25);
    frame(0.25);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheMainClip) {
    auto a = seconds("a", 1.0);
    auto b = seconds("b", 1.0);
    AudioSource* s = playing(a.get());
    s->playOneShot(b.get());
    // Ends only the voice of the main clip. The one-shot goes on, even though it plays the very
    // clip being set.
    s->setClip(b.get());
    EXPECT_EQ(s->oneShotsPlaying(), 1);
    EXPECT_EQ(Audio::current()->mixer().activeVoices(), 1u);
}

TEST_F(AudioSourceTest, WithoutAnAudioSystemSourcesAreQuiet) {
    auto clip = seconds("c", 1.0);
    AudioSource* s = source();
    // The source outlives the system it was made under, so the calls below must cope with no
    // current system.
    Audio::close();
    s->setClip(clip.get());
    s->play();
    s->playOneShot(clip.get());
    EXPECT_FALSE(s->isPlaying());
    // Reopening gives a fresh system; the source starts over on it.
    Audio::open(AudioBackendKind::Silent, false);
    EXPECT_FALSE(s->isPlaying());
    // The plays requested while no system was open are not made up for; the source has to be
    // started again.
    s->play();
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, ContentSetsFieldsAndClipByName) {
    TypeRegistry registry;
    TypeRegistry::Scope scope(registry);
    registerAudioTypes(registry);
    GameObject* o = GameObject::create("Loop");
    Component* c = registry.create("AudioSource", *o);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(registry.setField(*c, "clip", "sfx_click"), "");
    EXPECT_EQ(registry.setField(*c, "volume", 0.25), "");
    EXPECT_EQ(registry.setField(*c, "loop", true), "");
    auto* s = static_cast<AudioSource*>(c);
    ASSERT_NE(s->clip(), nullptr);
    EXPECT_EQ(s->clip()->name(), "sfx_click");
    // Compares pointers, not contents: the field and a direct load must yield the same clip
    // object.
    EXPECT_EQ(s->clip(), Resources::load<AudioClip>("sfx_click")) << "one clip per name";
    EXPECT_FLOAT_EQ(s->volume(), 0.25f);
    EXPECT_EQ(registry.call(*s, "Play"), "");
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NE(registry.create("AudioListener", *GameObject::create("Camera")), nullptr);
}

TEST_F(AudioSourceTest, PlayOnEnableStartsTheMainClip) {
    auto clip = seconds("c", 1.0);
    GameObject* o = GameObject::create("Ambience");
    // Switched off before the source is added, so that enabling happens after the clip and the
    // flag are set.
    o->setActive(false);
    AudioSource* s = o->addComponent<AudioSource>();
    s->setClip(clip.get());
    s->setPlayOnEnable(true);
    EXPECT_FALSE(s->isPlaying());
    o->setActive(true);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, ACopyTakesTheSettingsButNotTheSounds) {
    auto clip = seconds("c", 1.0);
    GameObject* block = GameObject::create("Block");
    AudioSource* s = block->addComponent<AudioSource>();
    s->setClip(clip.get());
    s->setVolume(0.5f);
    s->setLoop(true);
    s->setSpatialBlend(1.0f);
    s->play();
    s->playOneShot(clip.get());
    // Instantiated while the original has two sounds running, so anything wrongly shared between
    // the two would show.
    GameObject* copy = GameObject::instantiate(*block);
    auto* c = copy->getComponent<AudioSource>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->clip(), clip.get());
    EXPECT_FLOAT_EQ(c->volume(), 0.5f);
    EXPECT_TRUE(c->loop());
    EXPECT_FLOAT_EQ(c->spatialBlend(), 1.0f);
    EXPECT_FALSE(c->isPlaying());
    // If the copy had taken over the original's voices, this stop or the destroy after it would
    // silence the original.
    c->stop();
    GameObject::destroy(copy);
    frame(0.0);
    EXPECT_TRUE(s->isPlaying()) << "the original's sounds are its own";
    EXPECT_EQ(s->oneShotsPlaying(), 1);
}

TEST_F(AudioSourceTest, VoiceSlotsGrowOnDemandAndAreReused) {
    auto clip = seconds("c", 0.25);
    AudioSource* s = source();
    for (int i = 0; i < 40; ++i)
        s->playOneShot(clip.get());
    EXPECT_EQ(s->oneShotsPlaying(), 40);
    std::size_t slots = Audio::current()->mixer().voiceSlots();
    // At least 40, as the mixer may hold more slots than are in use.
    EXPECT_GE(slots, 40u);
    // Ends all 40 sounds at once, so the second batch must fit into the freed slots without the
    // count rising.
    frame(0.25);
    for (int i = 0; i < 40; ++i)
        s->playOneShot(clip.get());
    EXPECT_EQ(Audio::current()->mixer().voiceSlots(), slots);
}

}  // namespace
}  // namespace engine
