// Synthesised sounds: lengths, levels, note parsing and recipe errors.
#include "engine/audio/sound_generator.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/audio/audio_error.hpp"

namespace engine {
namespace {

// Renders sound recipes to samples and checks them by measurement: level over a stretch of time,
// peak, and zero crossings for pitch. Recipes come from the built-in list, from layers filled in
// by hand, or from songs whose note text is turned into layers. Faulty recipes must throw an error
// that says where the fault is. This helper gives the root mean square level of samples from up to
// but not including to, with 1 as full scale and 0 for an empty range.
double rms(const PcmData& pcm, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i)
        sum += static_cast<double>(pcm.samples[i]) * pcm.samples[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) / 32768.0 : 0.0;
}

TEST(SoundGeneratorTest, EveryBuiltInSoundHasItsLengthAndIsHeard) {
    const std::vector<std::string> names = SoundGenerator::names();
    for (const char* wanted :
         {"sfx_jump", "sfx_land", "sfx_coin", "sfx_hurt", "sfx_death", "sfx_click", "sfx_whoosh",
          "sfx_splash", "sfx_win", "sfx_checkpoint", "sfx_pickup", "sfx_switch", "sfx_explosion",
          "sfx_spring", "music_level", "music_menu"})
        EXPECT_NE(std::find(names.begin(), names.end(), wanted), names.end()) << wanted;

    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const SoundRecipe* recipe = SoundGenerator::find(name);
        ASSERT_NE(recipe, nullptr);
        PcmData pcm = SoundGenerator::render(*recipe);
        EXPECT_EQ(pcm.channels, 1);
        EXPECT_EQ(pcm.sampleRate, SoundGenerator::kSampleRate);
        double length = SoundGenerator::length(*recipe);
        // Allows one sample of rounding, since the length need not be a whole number of samples.
        EXPECT_NEAR(static_cast<double>(pcm.frames()) / pcm.sampleRate, length, 1.0 / 44100);
        EXPECT_GT(length, 0.02);
        EXPECT_LT(length, name.starts_with("music") ? 30.0 : 2.0);
        EXPECT_GT(rms(pcm, 0, pcm.frames()), 0.02) << "audible";
        // Finds the sample farthest from zero on either side. The values are widened to int before
        // abs(), so -32768 becomes 32768 and fails the limit too.
        auto peak = std::abs(*std::max_element(
            pcm.samples.begin(), pcm.samples.end(),
            [](std::int16_t a, std::int16_t b) { return std::abs(a) < std::abs(b); }));
        EXPECT_LT(peak, 32767) << "not clipped";
        // Rendering must be repeatable, so any noise in a sound has to come out the same on each
        // call.
        EXPECT_EQ(SoundGenerator::render(*recipe).samples, pcm.samples) << "same every time";
    }
}

TEST(SoundGeneratorTest, EnvelopeShapesTheLayer) {
    SoundLayer l;
    // A square wave sits at plus or minus its amplitude, so its root mean square level is the
    // envelope itself.
    l.wave = Waveform::Square;
    l.duration = 1.0;
    l.startHz = l.endHz = 100.0;
    l.attack = 0.1;
    l.decay = 0.1;
    l.sustain = 0.5;
    l.release = 0.2;
    l.gain = 0.8;
    // With this offset the attack runs to 0.6 s, the decay to 0.7 s, the sustain to 1.3 s and the
    // release to 1.5 s.
    l.start = 0.5;
    PcmData pcm = SoundGenerator::render({"shape", {l}});
    auto at = [](double s) { return static_cast<std::size_t>(s * 44100); };
    EXPECT_EQ(pcm.frames(), at(1.5));
    EXPECT_EQ(rms(pcm, 0, at(0.5)), 0.0) << "silent before the layer starts";
    EXPECT_LT(rms(pcm, at(0.5), at(0.52)), 0.2) << "attack starts quiet";
    // The window lies well inside the sustain, where the level is 0.5 x 0.8 = 0.4.
    EXPECT_NEAR(rms(pcm, at(0.8), at(1.2)), 0.4, 0.01) << "sustain level x gain";
    EXPECT_LT(rms(pcm, at(1.48), at(1.5)), 0.05) << "release ends the layer";
}

TEST(SoundGeneratorTest, SweepsChangePitch) {
    // Counting zero crossings tells the frequency of each half.
    SoundLayer l;
    l.wave = Waveform::Sine;
    l.duration = 1.0;
    l.startHz = 200.0;
    l.endHz = 800.0;
    // With no attack, decay or release and full sustain, the envelope cannot disturb the count of
    // crossings.
    l.attack = l.decay = l.release = 0.0;
    l.sustain = 1.0;
    PcmData pcm = SoundGenerator::render({"sweep", {l}});
    auto crossings = [&](std::size_t from, std::size_t to) {
        int n = 0;
        for (std::size_t i = from + 1; i < to; ++i)
            n += (pcm.samples[i - 1] < 0) != (pcm.samples[i] < 0);
        return n;
    };
    int first = crossings(0, 4410), last = crossings(pcm.frames() - 4410, pcm.frames());
    // A cycle has two crossings and 4410 samples are 0.1 s, so one crossing more or less shifts
    // the result by 5 Hz. The pitch rises by equal ratios, 200 x 4^t, and the middle of this
    // window is t = 0.05, or about 214 Hz.
    EXPECT_NEAR(first / 2.0 / 0.1, 200.0 * std::pow(4.0, 0.05), 15.0);
    EXPECT_NEAR(last / 2.0 / 0.1, 800.0 * std::pow(4.0, -0.05), 30.0);
}

// Numbers follow MIDI, with C4 as 60 and 12 to the octave. Either letter case works, and C#4 and
// Db4 are the same note. An unknown letter, a missing octave or a second digit gives -1.
TEST(SoundGeneratorTest, NoteNames) {
    struct Case {
        const char* name;
        int note;
    } cases[] = {{"A4", 69},  {"C4", 60}, {"C#4", 61}, {"Db4", 61}, {"B3", 59}, {"c5", 72},
                 {"G9", 127}, {"H4", -1}, {"A", -1},   {"A44", -1}, {"", -1},   {"A#", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(SoundGenerator::noteNumber(c.name), c.note) << c.name;
}

TEST(SoundGeneratorTest, SongsLastAWholeNumberOfStepsAndHoldNotes) {
    SongTrack track;
    track.instrument.wave = Waveform::Triangle;
    // A dot holds the note before it, a dash is a rest, and the bar line takes no step.
    track.notes = "C4 . . - E4 | G4 . -";  // 8 steps
    // At 120 beats a minute and 4 steps a beat, a step lasts 60 / 120 / 4 = 0.125 s.
    SoundRecipe song = SoundGenerator::song("tune", 120, 4, {track});
    // The rest at the end counts too: the last note is over after step 7, but the song lasts all
    // 8.
    EXPECT_DOUBLE_EQ(SoundGenerator::length(song), 8 * 0.125);
    ASSERT_GE(song.layers.size(), 3u);
    EXPECT_DOUBLE_EQ(song.layers[0].duration, 3 * 0.125) << "held for two more steps";
    EXPECT_DOUBLE_EQ(song.layers[1].start, 4 * 0.125);
    EXPECT_NEAR(song.layers[2].startHz, 392.0, 0.1);
}

TEST(SoundGeneratorTest, BadRecipesNameTheRecipeAndThePlace) {
    SoundLayer ok;
    // Each faulty layer is a copy of the default one with a single field changed, so the message
    // can only be about that field.
    SoundLayer zeroLength = ok;
    zeroLength.duration = 0.0;
    SoundLayer badSustain = ok;
    badSustain.sustain = 2.0;
    SoundLayer noPitch = ok;
    noPitch.startHz = 0.0;
    // Not-a-number is neither below nor above a limit, so a plain range comparison could let it
    // through.
    SoundLayer nanGain = ok;
    nanGain.gain = std::nan("");
    struct Case {
        SoundRecipe recipe;
        const char* message;
    } cases[] = {
        {{"empty", {}}, "sound recipe 'empty': no layers"},
        {{"short", {ok, zeroLength}}, "sound recipe 'short': layer 1: duration"},
        {{"loud", {badSustain}}, "sound recipe 'loud': layer 0: sustain"},
        {{"flat", {noPitch}}, "layer 0: frequencies"},
        {{"nan", {nanGain}}, "layer 0: gain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recipe.name);
        try {
            SoundGenerator::render(c.recipe);
            // Reached only if nothing was thrown; an exception of another type fails the test as
            // well.
            ADD_FAILURE() << "rendered";
        } catch (const AudioError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    SongTrack bad;
    bad.notes = "C4 . X9";
    try {
        // The first track has no notes of its own, and the error must still name the second one.
        // Tracks and steps count from 0, so X9 is step 2.
        SoundGenerator::song("tune", 100, 2, {SongTrack{}, bad});
        ADD_FAILURE() << "parsed";
    } catch (const AudioError& e) {
        EXPECT_NE(std::string(e.what()).find("song 'tune': track 1: step 2: 'X9'"),
                  std::string::npos)
            << e.what();
    }
}

TEST(SoundGeneratorTest, AddedRecipesAreFoundByName) {
    SoundLayer l;
    l.duration = 0.1;
    SoundGenerator::add({"test_beep", {l}});
    ASSERT_NE(SoundGenerator::find("test_beep"), nullptr);
    // 0.1 s at 44100 Hz is 4410 frames.
    EXPECT_EQ(SoundGenerator::generate(*SoundGenerator::find("test_beep"))->frames(), 4410u);
}

}  // namespace
}  // namespace engine
