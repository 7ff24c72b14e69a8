#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Decoded sample frames, shared between a clip and the voices that play it so a sound that is
// still mixing outlives the clip object.
struct PcmData {
    int channels = 1;  // 1 or 2, interleaved
    int sampleRate = 44100;
    std::vector<std::int16_t> samples;

    std::size_t frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }

    // A decoded float sample as 16 bits: past full scale is clipped, and a NaN (which a
    // damaged file can hold) is silence.
    static std::int16_t fromFloat(float v) {
        if (!(v == v))
            return 0;
        v = v > 1.0f ? 1.0f : (v < -1.0f ? -1.0f : v);
        return static_cast<std::int16_t>(v * 32767.0f);
    }
};

// A sound held fully decoded in memory, so its exact length is known whichever output plays it.
// Content loads one through Resources::load<AudioClip>("sounds/door") (WAV or OGG under the
// content folder) or by the name of a synthesised sound ("sfx_jump"). Identity is the object: a
// name loads the same clip every time.
class AudioClip {
public:
    AudioClip(std::string name, PcmData pcm);

    const std::string& name() const { return name_; }
    // Unique for the process, for pools that compare clips by identity.
    std::uint64_t id() const { return id_; }
    double length() const;
    int channels() const { return pcm_->channels; }
    int sampleRate() const { return pcm_->sampleRate; }
    std::size_t frames() const { return pcm_->frames(); }
    std::span<const std::int16_t> samples() const { return pcm_->samples; }
    const std::shared_ptr<const PcmData>& pcm() const { return pcm_; }

    // Decodes a WAV (PCM 8/16/24/32-bit, 32-bit float, ADPCM, mu-law or A-law) or OGG Vorbis file.
    // `what` names it in errors. Throws AudioError naming the file and the place on a damaged or
    // unsupported file.
    static std::unique_ptr<AudioClip> decode(std::string name, std::span<const std::uint8_t> bytes,
                                             const std::string& what);
    static std::unique_ptr<AudioClip> loadFile(const std::filesystem::path& path,
                                               std::string name = {});

    // The Resources loader: a synthesised sound of that name first, else NAME, NAME.wav or
    // NAME.ogg under the root. Null when neither exists; throws on a damaged file.
    static std::unique_ptr<AudioClip> loadFrom(const std::filesystem::path& root,
                                               std::string_view name);
    // Makes Resources::load<AudioClip> use loadFrom (again after Resources::reset()).
    static void installLoader();

private:
    std::string name_;
    std::uint64_t id_;
    std::shared_ptr<const PcmData> pcm_;
};

}  // namespace engine
