// The music stream: fades and cross-fades on real time.
#include "engine/audio/music_player.hpp"

#include <gtest/gtest.h>

#include "engine/core/time.hpp"
#include "tests/engine/audio/audio_fixture.hpp"

namespace engine {
namespace {

// Tests the one music stream of the current audio system. Starting a track can fade it in while
// the old one fades out on its own voice, and both fades move on with the real step of each frame.
// Rendering the mixer moves the tracks' positions a little but leaves the fade level alone, so
// levels can be measured between frames.
class MusicPlayerTest : public test::AudioFixture {
public:
    MusicPlayer& music() { return Audio::current()->music(); }
    std::unique_ptr<AudioClip> a = seconds("a", 10.0);
    std::unique_ptr<AudioClip> b = seconds("b", 10.0);
};

TEST_F(MusicPlayerTest, FadeInRisesLinearlyOverItsSeconds) {
    music().play(a.get(), 1.0);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_FLOAT_EQ(music().fadeLevel(), 0.0f);
    // Each 0.25 s frame adds a quarter; the fifth shows that the level stays at 1.
    for (float expected : {0.25f, 0.5f, 0.75f, 1.0f, 1.0f}) {
        frame(0.25);
        EXPECT_FLOAT_EQ(music().fadeLevel(), expected);
        EXPECT_NEAR(renderedPeak(), kPeak * expected, 1e-3);
    }
    EXPECT_EQ(music().clip(), a.get());
}

TEST_F(MusicPlayerTest, CrossFadeSwapsTracksOverTheFade) {
    music().play(a.get());
    frame(0.25);
    music().play(b.get(), 0.5);
    EXPECT_EQ(music().clip(), b.get());
    EXPECT_EQ(Audio::current()->mixer().activeVoices(), 2u);
    frame(0.25);
    // Half way: both at half level.
    EXPECT_NEAR(renderedPeak(), kPeak, 1e-3);
    EXPECT_FLOAT_EQ(music().fadeLevel(), 0.5f);
    frame(0.25);
    EXPECT_EQ(Audio::current()->mixer().activeVoices(), 1u) << "the old track is gone";
    // The tolerance covers the short buffers rendered above, which also move the track on.
    EXPECT_NEAR(music().time(), 0.5, 0.01);
}

TEST_F(MusicPlayerTest, StopFadesOutThenEnds) {
    music().play(a.get());
    music().stop(0.5);
    // No track is current from the moment of the stop, although the old one is still fading.
    EXPECT_EQ(music().clip(), nullptr);
    EXPECT_TRUE(music().isPlaying()) << "still heard while it fades";
    frame(0.25);
    EXPECT_NEAR(renderedPeak(), kPeak * 0.5f, 1e-3);
    frame(0.25);
    EXPECT_FALSE(music().isPlaying());
    music().play(a.get());
    music().stop();
    EXPECT_FALSE(music().isPlaying()) << "no fade stops at once";
}

TEST_F(MusicPlayerTest, PlayingTheSameTrackKeepsItGoing) {
    music().play(a.get());
    frame(0.5);
    // Already the current track at full level, so neither its position nor its level changes,
    // despite the fade asked for.
    music().play(a.get(), 1.0);
    EXPECT_DOUBLE_EQ(music().time(), 0.5);
    EXPECT_FLOAT_EQ(music().fadeLevel(), 1.0f);
    // Coming back while it fades out resumes it from where it is.
    music().play(b.get(), 1.0);
    frame(0.5);
    // The first track never stopped: it is 1.0 s in and has faded to 0.5. The remaining half is
    // spread over the full second, so 0.5 s later it is at 0.75.
    music().play(a.get(), 1.0);
    EXPECT_DOUBLE_EQ(music().time(), 1.0);
    EXPECT_FLOAT_EQ(music().fadeLevel(), 0.5f);
    frame(0.5);
    EXPECT_FLOAT_EQ(music().fadeLevel(), 0.75f) << "the fade takes its seconds from where it is";
    frame(0.5);
    EXPECT_FLOAT_EQ(music().fadeLevel(), 1.0f);
}

TEST_F(MusicPlayerTest, FadesRunWhileTheGameIsPaused) {
    // Game time stands still, but two real steps of 0.25 s complete the fade.
    Time::setTimeScale(0.0f);
    music().play(a.get(), 0.5);
    frames(2, 0.25);
    EXPECT_FLOAT_EQ(music().fadeLevel(), 1.0f);
}

TEST_F(MusicPlayerTest, VolumeAndMuteScaleTheStream) {
    music().play(a.get());
    music().setVolume(0.5f);
    EXPECT_NEAR(renderedPeak(), kPeak * 0.5f, 1e-3);
    music().setMuted(true);
    EXPECT_NEAR(renderedPeak(), 0.0f, 1e-6);
    EXPECT_TRUE(music().isPlaying()) << "muted music runs on";
    music().setMuted(false);
    music().setVolume(7.0f);
    EXPECT_FLOAT_EQ(music().volume(), 1.0f);
}

TEST_F(MusicPlayerTest, ATrackThatDoesNotLoopEnds) {
    auto shortClip = seconds("s", 0.5);
    music().play(shortClip.get(), 0.0, /*loop=*/false);
    frames(2, 0.25);
    EXPECT_FALSE(music().isPlaying());
    music().play(shortClip.get(), 0.0, /*loop=*/true);
    // 2 s is four passes of the clip.
    frames(8, 0.25);
    EXPECT_TRUE(music().isPlaying());
}

}  // namespace
}  // namespace engine
