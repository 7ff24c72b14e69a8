// Loading clips from WAV and OGG files, by path and through Resources.
#include "engine/audio/audio_clip.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/assets/resources.hpp"
#include "engine/audio/audio_error.hpp"
#include "tests/engine/audio/audio_fixture.hpp"
#include "tests/engine/core/log_capture.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::WavBytes;

// Tests write their sound files under a per-process root, then load them either by full path or,
// because SetUp installs the clip loader, by name through Resources.
class AudioClipTest : public testing::Test {
protected:
    void SetUp() override {
        Log::setStderr(false);
        root_ = fs::temp_directory_path() / ("inkstride-audio-" + std::to_string(getpid()));
        fs::create_directories(root_ / "sounds");
        Resources::setRoot(root_);
        AudioClip::installLoader();
    }
    void TearDown() override { fs::remove_all(root_); }
    // Puts the bytes at a path below the root and returns that path. The stream is closed when the
    // function returns, so the caller can load the file at once. An existing file is replaced, not
    // extended. The directory must exist already, and SetUp makes only "sounds".
    fs::path write(const std::string& rel, const std::vector<std::uint8_t>& bytes) {
        fs::path p = root_ / rel;
        std::ofstream out(p, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        return p;
    }
    test::ProcessStateGuard processState_;
    fs::path root_;
    test::LogCapture logs_;
};

// One sample layout with the value its first sample should have after conversion to 16 bits. The
// frame must hold channels * bits / 8 bytes, since it is repeated as it stands to fill the data
// chunk.
struct FormatCase {
    const char* name;
    int format;
    int channels;
    int bits;
    std::vector<std::uint8_t> frame;  // one sample frame, repeated
    std::int16_t first;               // expected first sample
};

// WAV stores samples low byte first, and every row encodes half of full scale. 8-bit samples are
// unsigned around 128, so 0xC0 is 192 - 128 = 64, and 64 * 256 = 16384. The 24-bit 0x400000 and
// the 32-bit 0x40000000 keep their top 16 bits, 0x4000 = 16384. The float 0.5 is scaled by 32767,
// which gives 16383.5 and then 16383.
const FormatCase kFormats[] = {
    {"8-bit", 1, 1, 8, {0xC0}, 16384},
    {"16-bit", 1, 1, 16, {0x00, 0x40}, 16384},
    {"16-bit stereo", 1, 2, 16, {0x00, 0x40, 0x00, 0xC0}, 16384},
    {"24-bit", 1, 1, 24, {0x00, 0x00, 0x40}, 16384},
    {"32-bit", 1, 1, 32, {0x00, 0x00, 0x00, 0x40}, 16384},
    {"float", 3, 1, 32, {0x00, 0x00, 0x00, 0x3F}, 16383},  // 0.5
};

TEST_F(AudioClipTest, ReadsEveryPcmLayout) {
    for (const FormatCase& c : kFormats) {
        SCOPED_TRACE(c.name);
        WavBytes w;
        w.format = c.format;
        w.channels = c.channels;
        w.bits = c.bits;
        w.rate = 8000;
        // 4000 frames at 8000 per second make the length of 0.5 s checked below; frames are
        // counted per channel set, so stereo has the same count with twice the samples.
        for (int i = 0; i < 4000; ++i)
            w.data.insert(w.data.end(), c.frame.begin(), c.frame.end());
        auto clip = AudioClip::loadFile(write("sounds/f.wav", w.bytes()));
        // Loaded by path, a clip is named after the file without directory or extension.
        EXPECT_EQ(clip->name(), "f");
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->sampleRate(), 8000);
        EXPECT_EQ(clip->frames(), 4000u);
        EXPECT_DOUBLE_EQ(clip->length(), 0.5);
        EXPECT_NEAR(clip->samples()[0], c.first, 1);
        if (c.channels == 2) {
            // Samples are interleaved, so index 1 is the right channel of the first frame: 0xC000
            // is -16384.
            EXPECT_NEAR(clip->samples()[1], -16384, 1);
        }
    }
}

TEST_F(AudioClipTest, SkipsUnknownChunksAndFindsNamesWithoutExtension) {
    WavBytes w;
    w.data.assign(800, 0);
    std::vector<std::uint8_t> extra;
    WavBytes::tag(extra, "LIST");
    WavBytes::put32(extra, 3);  // odd size: padded to 4
    extra.insert(extra.end(), {'a', 'b', 'c', 0});
    // The reader has to step over 4 bytes although the chunk says 3, or it would miss the start of
    // the data chunk.
    write("sounds/door.wav", WavBytes::riff({w.fmtChunk(), extra, w.dataChunk()}));

    const AudioClip* clip = Resources::load<AudioClip>("sounds/door");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "sounds/door");
    // 800 bytes of 16-bit mono are 400 frames.
    EXPECT_EQ(clip->frames(), 400u);
    EXPECT_EQ(Resources::load<AudioClip>("sounds/door"), clip) << "same clip every time";
    EXPECT_EQ(Resources::load<AudioClip>("sounds/door.wav")->frames(), 400u);
    // The name as asked for is the key, so the same file with and without its extension gives two
    // clips with their own ids.
    EXPECT_NE(Resources::load<AudioClip>("sounds/door.wav")->id(), clip->id());
}

// Files that are a little off but whole: each plays every frame it holds.
TEST_F(AudioClipTest, LooseButWholeFilesPlayEveryFrame) {
    WavBytes w;
    w.data.assign(800, 0);
    std::vector<std::uint8_t> oddLast;  // an odd last chunk whose pad byte was never written
    WavBytes::tag(oddLast, "LIST");
    WavBytes::put32(oddLast, 3);
    oddLast.insert(oddLast.end(), {'a', 'b', 'c'});
    // Returns the plain file with the RIFF size, bytes 4 to 7, overwritten low byte first. The
    // chunks keep their true sizes, so the frames can still be found.
    auto riffSize = [&](unsigned size) {
        auto b = w.bytes();
        for (int i = 0; i < 4; ++i)
            b[4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(size >> (8 * i));
        return b;
    };
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"odd last chunk without its pad byte",
         WavBytes::riff({w.fmtChunk(), w.dataChunk(), oddLast})},
        {"RIFF size unknown (all ones)", riffSize(0xFFFFFFFFu)},
        {"RIFF size zero", riffSize(0)},
        {"RIFF size too small", riffSize(4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto clip = AudioClip::loadFile(write("sounds/loose.wav", c.bytes));
        EXPECT_EQ(clip->frames(), 400u);
        // 400 frames at 8000 per second are 0.05 s.
        EXPECT_DOUBLE_EQ(clip->length(), 0.05) << "exact length at the file's own rate";
    }
}

// Conversion limits a value to the range -1 to 1 before scaling by 32767, so the lowest result is
// -32767 and not -32768. NaN compares false with any limit and needs its own outcome, which is 0.
TEST_F(AudioClipTest, FloatSamplesPastFullScaleClipAndNanIsSilence) {
    WavBytes w;
    w.format = 3;
    w.bits = 32;
    const float values[] = {std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            3.0e38f,
                            -2.0f,
                            0.5f};
    for (float v : values) {
        std::uint8_t b[4];
        // Copies the float's bit pattern in the machine's own byte order, which matches the file's
        // on a little-endian machine.
        std::memcpy(b, &v, 4);
        w.data.insert(w.data.end(), b, b + 4);
    }
    auto clip = AudioClip::loadFile(write("sounds/hot.wav", w.bytes()));
    const std::vector<std::int16_t> expected = {0, 32767, -32767, 32767, -32767, 16383};
    EXPECT_EQ(std::vector<std::int16_t>(clip->samples().begin(), clip->samples().end()), expected);
}

// SetUp creates no sound files, so this clip cannot have come from the root.
TEST_F(AudioClipTest, SynthesisedNamesLoadWithoutAFile) {
    const AudioClip* clip = Resources::load<AudioClip>("sfx_jump");
    ASSERT_NE(clip, nullptr);
    EXPECT_GT(clip->length(), 0.0);
}

// Vorbis is lossy, so the decoded tone is judged by length, loudness and pitch within tolerances
// and not sample by sample.
TEST_F(AudioClipTest, DecodesOggVorbis) {
    auto clip = AudioClip::loadFile(fs::path(INK_AUDIO_TEST_DATA) / "tone_440hz_1500ms.ogg");
    EXPECT_NEAR(clip->length(), 1.5, 0.01);
    EXPECT_EQ(clip->channels(), 1);
    int peak = 0, crossings = 0;
    auto s = clip->samples();
    for (std::size_t i = 1; i < s.size(); ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(s[i])));
        // Zero counts as not negative, so a pass through an exact zero is counted once: in -5, 0,
        // 5 only the first step changes sign.
        crossings += (s[i - 1] < 0) != (s[i] < 0);
    }
    EXPECT_NEAR(peak, 16384, 1200);
    // A sine crosses zero twice per cycle: about 1320 crossings over 1.5 s give 1320 / 2 / 1.5 =
    // 440 Hz.
    EXPECT_NEAR(crossings / 2.0 / clip->length(), 440.0, 5.0);
}

// A file that must be refused, with a piece of text that the error has to contain.
struct DamageCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* message;
};

// Builds the refused files, most of them from one good file of 100 data bytes, or 50 frames of
// 16-bit mono. Each differs from it in one respect so that the expected message can be tied to
// that damage.
std::vector<DamageCase> damagedFiles() {
    WavBytes good;
    good.data.assign(100, 0);
    std::vector<DamageCase> out;
    out.push_back({"empty", {}, "the file is empty"});
    out.push_back({"not a sound", {'h', 'e', 'l', 'l', 'o'}, "byte 0: neither a WAV"});
    auto truncated = good.bytes();
    // The header still promises 100 data bytes, and only 90 are left.
    truncated.resize(truncated.size() - 10);
    out.push_back({"data cut short", truncated, "Could not read data of WAVE data chunk"});
    // A streaming writer's unknown size is taken at its word, and the file is far shorter.
    auto streamed = good.bytes();
    // The data size sits at bytes 40 to 43: 12 bytes of RIFF header, 24 of format chunk and the 4
    // of the "data" tag come before it.
    for (std::size_t i = 40; i < 44; ++i)
        streamed[i] = 0xFF;
    out.push_back({"data size all ones", streamed, "Truncated data chunk"});
    std::vector<std::uint8_t> huge;  // a chunk before the data that runs past the end
    WavBytes::tag(huge, "LIST");
    WavBytes::put32(huge, 100000);
    huge.push_back('a');
    out.push_back({"a chunk past the end",
                   WavBytes::riff({good.fmtChunk(), huge, good.dataChunk()}),
                   "Could not seek to WAVE chunk header"});
    // 101 bytes hold 50 whole frames and one byte that belongs to none.
    WavBytes halfFrame = good;
    halfFrame.data.push_back(0);  // 16-bit frames and one byte more
    out.push_back({"data ending in half a frame", halfFrame.bytes(), "Truncated data chunk"});
    // The reader steps over 4 bytes for a size of 3 and so takes the "d" of "data" for the pad.
    // What follows no longer reads as a data chunk.
    std::vector<std::uint8_t> unpadded;  // odd, and the next chunk starts where its pad should be
    WavBytes::tag(unpadded, "LIST");
    WavBytes::put32(unpadded, 3);
    unpadded.insert(unpadded.end(), {'a', 'b', 'c'});
    out.push_back({"an odd chunk without its pad byte before the data",
                   WavBytes::riff({good.fmtChunk(), unpadded, good.dataChunk()}),
                   "Missing data chunk"});
    // With the data chunk already found, the same missing pad is tolerated, as
    // LooseButWholeFilesPlayEveryFrame shows; here the search for data must go on past the end and
    // fails.
    out.push_back({"no data, and an odd last chunk without its pad byte",
                   WavBytes::riff({good.fmtChunk(), unpadded}),
                   "Could not seek to WAVE chunk header"});
    out.push_back({"no format", WavBytes::riff({good.dataChunk()}), "Missing fmt chunk"});
    out.push_back({"no data", WavBytes::riff({good.fmtChunk()}), "Missing data chunk"});
    WavBytes mp3 = good;
    mp3.format = 85;
    out.push_back({"compressed", mp3.bytes(), "MPEG formats not supported"});
    WavBytes surround = good;
    surround.channels = 6;
    // 120 bytes are ten whole frames of six 16-bit samples, so only the channel count can be the
    // reason for refusal.
    surround.data.assign(120, 0);
    out.push_back({"six channels", surround.bytes(), "'fmt ' chunk: 6 channels"});
    WavBytes odd = good;
    odd.bits = 12;
    out.push_back({"12-bit", odd.bytes(), "12-bit PCM format not supported"});
    WavBytes wide = good;
    wide.format = 3;
    wide.bits = 64;
    out.push_back({"64-bit float", wide.bytes(), "64-bit IEEE floating-point format"});
    WavBytes slow = good;
    slow.rate = 500;
    out.push_back(
        {"sample rate 500", slow.bytes(), "'fmt ' chunk: sample rate 500 is out of range"});
    WavBytes still = good;
    still.rate = 0;
    out.push_back({"sample rate 0", still.bytes(), "Invalid sample rate"});
    auto align = good.bytes();
    // Byte 32 is the low byte of the block size, 12 bytes into the format fields that begin at
    // byte 20. The right value is 1 * 16 / 8 = 2.
    align[32] = 3;  // block size of 3 for 16-bit mono
    out.push_back({"block size off", align, "block alignment"});
    auto header = good.bytes();
    // Stops two bytes into the byte rate, which starts at byte 28.
    header.resize(30);
    out.push_back({"cut in the format", header, "cannot be read as a WAV"});
    auto wave = good.bytes();
    // Byte 8 is the first letter of the "WAVE" form type, just after the "RIFF" tag and its size.
    wave[8] = 'X';
    out.push_back({"RIFF but not WAVE", wave, "RIFF form type is not WAVE"});
    WavBytes silent = good;
    silent.data.clear();
    out.push_back({"no frames", silent.bytes(), "the 'data' chunk holds no sample frames"});
    // The "OggS" signature marks the file as Ogg, so the refusal comes from decoding and not from
    // an unknown type.
    out.push_back({"damaged ogg", {'O', 'g', 'g', 'S', 0, 2, 0, 0, 1, 2, 3}, "cannot be decoded"});
    return out;
}

TEST_F(AudioClipTest, DamagedFilesNameTheFileAndThePlace) {
    for (const DamageCase& c : damagedFiles()) {
        SCOPED_TRACE(c.name);
        // One file name serves all cases, since each write replaces the bytes of the one before.
        // The .wav ending stays even for the Ogg case.
        fs::path p = write("sounds/bad.wav", c.bytes);
        try {
            AudioClip::loadFile(p);
            // Reached only if nothing was thrown; it does not end the test, so the remaining cases
            // still run.
            ADD_FAILURE() << "loaded";
        } catch (const AudioError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find(p.string()), std::string::npos) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
    }
}

TEST_F(AudioClipTest, ADamagedFileThroughResourcesLogsItsNameOnce) {
    write("sounds/broken.wav", {'R', 'I', 'F', 'F', 1, 0, 0, 0, 'W', 'A', 'V', 'E'});
    EXPECT_EQ(Resources::load<AudioClip>("sounds/broken"), nullptr);
    // The failure is remembered, so asking again neither reads nor reports the file a second time.
    EXPECT_EQ(Resources::load<AudioClip>("sounds/broken"), nullptr);
    EXPECT_EQ(logs_.errors("broken.wav"), 1);
    EXPECT_EQ(logs_.errors("cannot be read as a WAV"), 1);
}

// Looking up a name treats "not there" as an ordinary null, whereas loading a given path treats it
// as an error and throws.
TEST_F(AudioClipTest, MissingFilesAndEscapesFindNothing) {
    for (const char* name : {"sounds/none", "../outside", "/etc/passwd", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(AudioClip::loadFrom(root_, name), nullptr);
    }
    EXPECT_THROW(AudioClip::loadFile(root_ / "sounds" / "none.wav"), AudioError);
}

}  // namespace
}  // namespace engine
