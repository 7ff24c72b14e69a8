// Loading clips from WAV and OGG files, by path and through Resources.
#include "engine/audio/audio_clip.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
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

struct FormatCase {
    const char* name;
    int format;
    int channels;
    int bits;
    std::vector<std::uint8_t> frame;  // one sample frame, repeated
    std::int16_t first;               // expected first sample
};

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
        for (int i = 0; i < 4000; ++i)
            w.data.insert(w.data.end(), c.frame.begin(), c.frame.end());
        auto clip = AudioClip::loadFile(write("sounds/f.wav", w.bytes()));
        EXPECT_EQ(clip->name(), "f");
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->sampleRate(), 8000);
        EXPECT_EQ(clip->frames(), 4000u);
        EXPECT_DOUBLE_EQ(clip->length(), 0.5);
        EXPECT_NEAR(clip->samples()[0], c.first, 1);
        if (c.channels == 2) {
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
    write("sounds/door.wav", WavBytes::riff({w.fmtChunk(), extra, w.dataChunk()}));

    const AudioClip* clip = Resources::load<AudioClip>("sounds/door");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "sounds/door");
    EXPECT_EQ(clip->frames(), 400u);
    EXPECT_EQ(Resources::load<AudioClip>("sounds/door"), clip) << "same clip every time";
    EXPECT_EQ(Resources::load<AudioClip>("sounds/door.wav")->frames(), 400u);
    EXPECT_NE(Resources::load<AudioClip>("sounds/door.wav")->id(), clip->id());

    // A size left unknown by a streaming writer reads to the end of the file.
    auto streamed = w.bytes();
    for (std::size_t i = 40; i < 44; ++i)
        streamed[i] = 0xFF;
    EXPECT_EQ(AudioClip::loadFile(write("sounds/streamed.wav", streamed))->frames(), 400u);
}

TEST_F(AudioClipTest, SynthesisedNamesLoadWithoutAFile) {
    const AudioClip* clip = Resources::load<AudioClip>("sfx_jump");
    ASSERT_NE(clip, nullptr);
    EXPECT_GT(clip->length(), 0.0);
}

TEST_F(AudioClipTest, DecodesOggVorbis) {
    auto clip = AudioClip::loadFile(fs::path(INK_AUDIO_TEST_DATA) / "tone_440hz_1500ms.ogg");
    EXPECT_NEAR(clip->length(), 1.5, 0.01);
    EXPECT_EQ(clip->channels(), 1);
    int peak = 0, crossings = 0;
    auto s = clip->samples();
    for (std::size_t i = 1; i < s.size(); ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(s[i])));
        crossings += (s[i - 1] < 0) != (s[i] < 0);
    }
    EXPECT_NEAR(peak, 16384, 1200);
    EXPECT_NEAR(crossings / 2.0 / clip->length(), 440.0, 5.0);
}

struct DamageCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* message;
};

std::vector<DamageCase> damagedFiles() {
    WavBytes good;
    good.data.assign(100, 0);
    std::vector<DamageCase> out;
    out.push_back({"empty", {}, "the file is empty"});
    out.push_back({"not a sound", {'h', 'e', 'l', 'l', 'o'}, "byte 0: neither a WAV"});
    auto truncated = good.bytes();
    truncated.resize(truncated.size() - 10);
    out.push_back(
        {"data cut short", truncated, "byte 44: 'data' chunk says 100 bytes but only 90"});
    out.push_back({"no format", WavBytes::riff({good.dataChunk()}),
                   "byte 20: 'data' chunk comes before the 'fmt ' chunk"});
    out.push_back({"no data", WavBytes::riff({good.fmtChunk()}), "no 'data' chunk"});
    WavBytes mp3 = good;
    mp3.format = 85;
    out.push_back({"compressed", mp3.bytes(), "byte 12: format 85 is not PCM or float"});
    WavBytes surround = good;
    surround.channels = 6;
    out.push_back({"six channels", surround.bytes(), "6 channels"});
    WavBytes odd = good;
    odd.bits = 12;
    out.push_back({"12-bit", odd.bytes(), "12 bits per sample"});
    auto header = good.bytes();
    header.resize(30);
    out.push_back({"cut in the format", header, "file ends inside the 'fmt ' chunk"});
    auto wave = good.bytes();
    wave[8] = 'X';
    out.push_back({"RIFF but not WAVE", wave, "RIFF file is not WAVE"});
    WavBytes silent = good;
    silent.data.clear();
    out.push_back({"no frames", silent.bytes(), "holds no sample frames"});
    out.push_back({"damaged ogg", {'O', 'g', 'g', 'S', 0, 2, 0, 0, 1, 2, 3}, "cannot be decoded"});
    return out;
}

TEST_F(AudioClipTest, DamagedFilesNameTheFileAndThePlace) {
    for (const DamageCase& c : damagedFiles()) {
        SCOPED_TRACE(c.name);
        fs::path p = write("sounds/bad.wav", c.bytes);
        try {
            AudioClip::loadFile(p);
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
    EXPECT_EQ(Resources::load<AudioClip>("sounds/broken"), nullptr);
    EXPECT_EQ(logs_.errors("broken.wav"), 1);
    EXPECT_EQ(logs_.errors("no 'fmt ' chunk"), 1);
}

TEST_F(AudioClipTest, MissingFilesAndEscapesFindNothing) {
    for (const char* name : {"sounds/none", "../outside", "/etc/passwd", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(AudioClip::loadFrom(root_, name), nullptr);
    }
    EXPECT_THROW(AudioClip::loadFile(root_ / "sounds" / "none.wav"), AudioError);
}

}  // namespace
}  // namespace engine
