// The audio system: choosing an output, falling back to silence, holding sounds.
#include "engine/audio/audio.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/sdl_audio_backend.hpp"
#include "engine/core/game_object.hpp"
#include "tests/engine/audio/audio_fixture.hpp"

namespace engine {
namespace {

// Points SDL at one audio driver for as long as it lives.
class AudioDriver {
public:
    explicit AudioDriver(const char* name) {
        // The value is copied before setenv runs, because changing the environment can invalidate
        // the pointer from getenv.
        if (const char* old = std::getenv("SDL_AUDIODRIVER"))
            previous_ = old;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    // Restores the earlier value, or removes the variable if there was none. An unset variable is
    // not the same to a reader as one set to an empty string.
    ~AudioDriver() {
        if (previous_)
            setenv("SDL_AUDIODRIVER", previous_->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }
    // A copy would restore the variable a second time, possibly over a newer setting.
    AudioDriver(const AudioDriver&) = delete;
    AudioDriver& operator=(const AudioDriver&) = delete;

private:
    std::optional<std::string> previous_;
};

class AudioTest : public test::AudioFixture {};

TEST_F(AudioTest, NoDeviceFallsBackToSilenceWithOneLine) {
    // Must be set before open, which is where the driver gets chosen.
    AudioDriver driver("no-such-driver");
    Audio& audio = Audio::open(AudioBackendKind::Device, false);
    EXPECT_EQ(audio.backendKind(), AudioBackendKind::Silent);
    EXPECT_EQ(logs.count(LogLevel::Warning, "no sound device"), 1);
    // Silence still keeps time.
    auto clip = seconds("c", 0.25);
    AudioSource* s = GameObject::create("S")->addComponent<AudioSource>();
    s->playOneShot(clip.get());
    // Two frames of 0.125 s use up the 0.25 s clip exactly, as both values are exact in binary and
    // no rounding can leave a remainder.
    frame(0.125);
    EXPECT_TRUE(s->isPlaying());
    frame(0.125);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, DeviceOutputPlaysThroughSdl) {
    AudioDriver driver("dummy");
    Audio& audio = Audio::open(AudioBackendKind::Device, false);
    ASSERT_EQ(audio.backendKind(), AudioBackendKind::Device);
    // Far longer than the test, so that the sound ends because of stop and not because it ran out.
    auto clip = seconds("c", 30.0);
    AudioSource* s = GameObject::create("S")->addComponent<AudioSource>();
    s->setClip(clip.get());
    s->play();
    // Plays alongside the main clip, so stop has to end both kinds of playback before isPlaying
    // turns false.
    s->playOneShot(clip.get());
    EXPECT_TRUE(s->isPlaying());
    frame(0.125);
    s->stop();
    EXPECT_FALSE(s->isPlaying());
    // Closing with sounds going and opening again is clean.
    s->play();
    Audio::open(AudioBackendKind::Device, false);
    EXPECT_FALSE(s->isPlaying());
}

// The game does not wait for the device: sound keeps time silently while it opens, and one that
// does not open leaves the output silent with the same single line as opening at once.
TEST_F(AudioTest, ADeviceOpenedInTheBackgroundKeepsTimeMeanwhile) {
    struct Case {
        const char* driver;
        AudioBackendKind settled;
        int warnings;
    };
    for (const Case& c : {Case{"no-such-driver", AudioBackendKind::Silent, 1},
                          Case{"dummy", AudioBackendKind::Device, 0}}) {
        AudioDriver driver(c.driver);
        // The log keeps growing over both rounds, so each round counts only the lines added since
        // this point.
        const int before = logs.count(LogLevel::Warning, "no sound device");
        Audio& audio = Audio::open(AudioBackendKind::Device, false, /*deviceInBackground=*/true);
        auto clip = seconds("c", 0.25);
        AudioSource* s = GameObject::create("S")->addComponent<AudioSource>();
        s->playOneShot(clip.get());
        frame(0.125);
        // From here on the outcome of the opening has to be known, since the checks below read the
        // backend kind and the warning count.
        SdlAudioBackend::settle();
        EXPECT_EQ(audio.backendKind(), c.settled) << c.driver;
        EXPECT_EQ(logs.count(LogLevel::Warning, "no sound device") - before, c.warnings)
            << c.driver;
        if (c.settled == AudioBackendKind::Silent) {
            EXPECT_TRUE(s->isPlaying()) << c.driver;
            // The first 0.125 s was counted before the outcome was known; if that time were lost,
            // the clip would still be playing after this frame.
            frame(0.125);
            EXPECT_FALSE(s->isPlaying()) << c.driver;
        }
        // The clip is freed at the end of this round, so nothing may still be playing it.
        s->stop();
        Audio::open(AudioBackendKind::Silent, false);
    }
}

TEST_F(AudioTest, SuspendHoldsEverySound) {
    auto clip = seconds("c", 0.25);
    AudioSource* s = GameObject::create("S")->addComponent<AudioSource>();
    s->playOneShot(clip.get());
    Audio::current()->setSuspended(true);
    // 0.5 s of frames is twice the clip's length, so it would have ended long ago if time still
    // counted.
    frames(4, 0.125);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(renderedPeak(), 0.0f);
    Audio::current()->setSuspended(false);
    // The whole 0.25 s is still to be played, as none of it passed during the suspension.
    frames(2, 0.125);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, GoingToTheBackgroundHoldsSoundUntilTheAppComesBack) {
    auto clip = seconds("c", 0.25);
    AudioSource* s = GameObject::create("S")->addComponent<AudioSource>();
    s->playOneShot(clip.get());
    app.notifyPause(true);
    frames(4, 0.125);
    EXPECT_TRUE(s->isPlaying());
    app.notifyPause(false);
    frames(1, 0.125);
    EXPECT_TRUE(s->isPlaying());  // half of it has played
    frames(1, 0.125);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, OpeningMakesTheSynthesisedSounds) {
    // Drops what was loaded before, so the sound found below comes from this opening.
    Resources::reset();
    // Leaves out the second argument, which the fixture passes as false to skip making the sounds.
    Audio::open(AudioBackendKind::Silent);
    const AudioClip* jump = Resources::load<AudioClip>("sfx_jump");
    ASSERT_NE(jump, nullptr);
    EXPECT_EQ(jump->name(), "sfx_jump");
    Resources::reset();
}

}  // namespace
}  // namespace engine
