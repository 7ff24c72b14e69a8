// The mixer: the silent output's clock against real rendering, and voice ids.
#include "engine/audio/mixer.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// Drives a Mixer directly, without sources or an app. Voices start from shared sample data and
// move on either by render(), which makes samples, or by advance(), which only passes time; the
// two must agree. Ids stay tied to one voice even when its slot is used again. This helper makes
// clips of a constant quarter level, as 8192 / 32768 is 0.25.
std::shared_ptr<const PcmData> steady(std::size_t frames, int rate, int channels = 1) {
    auto pcm = std::make_shared<PcmData>();
    pcm->sampleRate = rate;
    pcm->channels = channels;
    pcm->samples.assign(frames * static_cast<std::size_t>(channels), 8192);
    return pcm;
}

TEST(MixerTest, SilentStepsKeepTheSameTimeAsRendering) {
    const int rate = 44100;
    for (float pitch : {0.5f, 1.0f, 1.37f, 2.0f, 3.0f}) {
        for (int clipRate : {22050, 44100, 48000}) {
            SCOPED_TRACE(testing::Message() << "pitch " << pitch << ", clip rate " << clipRate);
            Mixer rendered(rate), silent(rate);
            // The end falls inside a block: rounding cannot put the two on either side of it.
            const double length = 0.2537;
            auto pcm = steady(static_cast<std::size_t>(length * clipRate), clipRate);
            VoiceSettings s;
            s.pitch = pitch;
            Mixer::VoiceId a = rendered.start(pcm, s), b = silent.start(pcm, s);
            // 441 stereo frames, which is 10 ms at 44100 Hz and matches the step given to
            // advance().
            std::vector<float> out(2 * 441);
            int renderedBlocks = 0, silentBlocks = 0;
            // 200 blocks are 2 s, well past the longest case of about 0.51 s at pitch 0.5.
            for (int block = 1; block <= 200; ++block) {
                rendered.render(out.data(), 441);
                silent.advance(441.0 / rate);
                if (rendered.playing(a)) {
                    EXPECT_NEAR(rendered.position(a), silent.position(b), 1e-6);
                    renderedBlocks = block;
                }
                if (silent.playing(b))
                    silentBlocks = block;
            }
            EXPECT_EQ(renderedBlocks, silentBlocks) << "both end in the same block";
            // At pitch 1 the clip lasts 25.37 blocks, so block 25 is the last one after which it
            // still plays.
            EXPECT_NEAR(renderedBlocks, length / pitch / 0.01, 1.0);
        }
    }
}

TEST(MixerTest, StereoAndMonoClipsFillBothSides) {
    Mixer m(44100);
    auto stereo = std::make_shared<PcmData>();
    stereo->channels = 2;
    stereo->sampleRate = 44100;
    for (int i = 0; i < 1000; ++i)
        stereo->samples.insert(stereo->samples.end(), {8192, -16384});
    m.start(stereo, {});
    m.start(steady(1000, 44100), {});
    std::vector<float> out(2 * 64, 0.0f);
    m.render(out.data(), 64);
    // Left is 0.25 from each clip. Right is -0.5 from the stereo clip plus 0.25 from the mono one.
    EXPECT_NEAR(out[10], 0.5f, 1e-4);
    EXPECT_NEAR(out[11], -0.25f, 1e-4);
}

TEST(MixerTest, EndedVoiceIdsNeverReachANewVoice) {
    Mixer m(1000);
    auto pcm = steady(100, 1000);
    Mixer::VoiceId first = m.start(pcm, {});
    m.advance(0.2);
    EXPECT_FALSE(m.playing(first));
    Mixer::VoiceId second = m.start(pcm, {});
    EXPECT_NE(first, second);
    EXPECT_EQ(m.voiceSlots(), 1u) << "the slot is reused";
    // An old id must do nothing, even though its slot now belongs to the second voice.
    m.stop(first);
    EXPECT_TRUE(m.playing(second));
    EXPECT_FALSE(m.playing(0));
}

TEST(MixerTest, StartAndSeekPastTheEnd) {
    Mixer m(1000);
    auto pcm = steady(100, 1000);
    EXPECT_EQ(m.start(pcm, {}, 0.5), 0u) << "a one-time sound past its end does not start";
    VoiceSettings looping;
    looping.loop = true;
    Mixer::VoiceId loop = m.start(pcm, looping, 0.25);
    // The clip lasts 0.1 s, so a looping start at 0.25 s wraps round to 0.05 s.
    EXPECT_NEAR(m.position(loop), 0.05, 1e-9);
    Mixer::VoiceId once = m.start(pcm, {});
    m.seek(once, 0.2);
    EXPECT_FALSE(m.playing(once));
    EXPECT_EQ(m.start(nullptr, {}), 0u);
}

// At pitch 0 the position never moves, so the voice neither ends nor drifts however much time
// passes.
TEST(MixerTest, PitchZeroHoldsTheVoice) {
    Mixer m(1000);
    VoiceSettings s;
    s.pitch = 0.0f;
    Mixer::VoiceId v = m.start(steady(100, 1000), s);
    m.advance(10.0);
    EXPECT_TRUE(m.playing(v));
    EXPECT_EQ(m.position(v), 0.0);
}

}  // namespace
}  // namespace engine
