#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/resources.hpp"
#include "engine/audio/audio.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/application.hpp"
#include "tests/engine/core/engine_fixture.hpp"

namespace engine::test {

// A running app with the silent output installed and refreshed at the end of every frame.
class AudioFixture : public EngineFixture {
public:
    static constexpr std::int16_t kLevel = 16384;  // half of full scale
    static constexpr float kPeak = 0.5f;

    explicit AudioFixture(ProcessStateGuard::Reset reset = &resetProcessState)
        : EngineFixture(reset) {
        Audio::open(AudioBackendKind::Silent, /*preloadSounds=*/false);
        hook_ = Audio::attach(app);
    }
    ~AudioFixture() override {
        app.removeHook(hook_);
        Audio::close();
    }

    // A steady mono level of exactly `frames` sample frames (steady, so the mixer's resampling
    // cannot change the level tests measure).
    static std::unique_ptr<AudioClip> tone(std::string name, std::size_t frames, int rate = 1000) {
        PcmData pcm;
        pcm.sampleRate = rate;
        pcm.samples.resize(frames);
        for (std::size_t i = 0; i < frames; ++i)
            pcm.samples[i] = kLevel;
        return std::make_unique<AudioClip>(std::move(name), std::move(pcm));
    }
    static std::unique_ptr<AudioClip> seconds(std::string name, double length) {
        return tone(std::move(name), static_cast<std::size_t>(std::lround(length * 1000)), 1000);
    }

    // Peak level of what the mixer makes next, after one buffer to let gain changes settle.
    static float renderedPeak(std::size_t frames = 64) {
        std::vector<float> buffer(2 * frames, 0.0f);
        Audio::current()->mixer().render(buffer.data(), frames);
        std::fill(buffer.begin(), buffer.end(), 0.0f);
        Audio::current()->mixer().render(buffer.data(), frames);
        float peak = 0.0f;
        for (float v : buffer)
            peak = std::max(peak, std::abs(v));
        return peak;
    }

private:
    int hook_ = 0;
};

// Bytes of a RIFF/WAVE file; the parts are separate so tests can damage one.
struct WavBytes {
    int format = 1;
    int channels = 1;
    int rate = 8000;
    int bits = 16;
    std::vector<std::uint8_t> data;

    static void put16(std::vector<std::uint8_t>& b, unsigned v) {
        b.push_back(static_cast<std::uint8_t>(v));
        b.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    static void put32(std::vector<std::uint8_t>& b, unsigned v) {
        put16(b, v & 0xFFFF);
        put16(b, v >> 16);
    }
    // Byte by byte: a range insert into an empty vector trips GCC 12's false
    // -Wstringop-overflow when optimised.
    static void tag(std::vector<std::uint8_t>& b, const char* t) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<std::uint8_t>(t[i]));
    }

    std::vector<std::uint8_t> fmtChunk() const {
        std::vector<std::uint8_t> b;
        tag(b, "fmt ");
        put32(b, 16);
        put16(b, static_cast<unsigned>(format));
        put16(b, static_cast<unsigned>(channels));
        put32(b, static_cast<unsigned>(rate));
        put32(b, static_cast<unsigned>(rate * channels * bits / 8));
        put16(b, static_cast<unsigned>(channels * bits / 8));
        put16(b, static_cast<unsigned>(bits));
        return b;
    }
    std::vector<std::uint8_t> dataChunk() const {
        std::vector<std::uint8_t> b;
        tag(b, "data");
        put32(b, static_cast<unsigned>(data.size()));
        b.insert(b.end(), data.begin(), data.end());
        return b;
    }
    static std::vector<std::uint8_t> riff(const std::vector<std::vector<std::uint8_t>>& chunks) {
        std::vector<std::uint8_t> body;
        tag(body, "WAVE");
        for (const auto& c : chunks)
            body.insert(body.end(), c.begin(), c.end());
        std::vector<std::uint8_t> b;
        tag(b, "RIFF");
        put32(b, static_cast<unsigned>(body.size()));
        b.insert(b.end(), body.begin(), body.end());
        return b;
    }
    std::vector<std::uint8_t> bytes() const { return riff({fmtChunk(), dataChunk()}); }
};

}  // namespace engine::test
