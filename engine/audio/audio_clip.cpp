/*
 * Turns sound data into clips of interleaved 16-bit samples. loadFrom() tries a synthesised recipe
 * first and then a content file; loadFile() reads the bytes, and decode() picks a decoder by the
 * leading tag. WAV is parsed here chunk by chunk, while OGG goes to the SDL_mixer decoder. Bad
 * input leaves as an AudioError, which Resources catches and logs when the load came through it.
 */
#include "engine/audio/audio_clip.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <fstream>

#include "engine/assets/content_files.hpp"
#include "engine/assets/resources.hpp"
#include "engine/audio/audio_error.hpp"
#include "engine/audio/sdl_decoder.hpp"
#include "engine/audio/sound_generator.hpp"

namespace engine {
namespace {

// Atomic, so clips made on different threads still get distinct ids.
std::atomic<std::uint64_t> nextClipId{1};

// Little-endian reads with the offset kept for error texts.
class ByteReader {
public:
    ByteReader(std::span<const std::uint8_t> bytes, const std::string& what)
        : bytes_(bytes), what_(what) {}

    std::size_t offset() const { return pos_; }
    std::size_t left() const { return bytes_.size() - pos_; }
    void seek(std::size_t p) { pos_ = p; }

    [[noreturn]] void fail(const std::string& message) const {
        throw AudioError(fmt::format("{}: byte {}: {}", what_, pos_, message));
    }
    // Runs before the position moves, so the error names the offset where the unreadable field
    // starts.
    void need(std::size_t n, const char* what) const {
        if (left() < n)
            fail(fmt::format("file ends inside the {}", what));
    }
    std::uint32_t u32(const char* what) {
        need(4, what);
        // Each byte is widened to unsigned before the shift; as a plain int, a top byte of 0x80 or
        // more would be shifted into the sign bit. Bytes 44 AC 00 00 give 0xAC44, which is 44100.
        std::uint32_t v = static_cast<std::uint32_t>(bytes_[pos_]) |
                          static_cast<std::uint32_t>(bytes_[pos_ + 1]) << 8 |
                          static_cast<std::uint32_t>(bytes_[pos_ + 2]) << 16 |
                          static_cast<std::uint32_t>(bytes_[pos_ + 3]) << 24;
        pos_ += 4;
        return v;
    }
    std::uint16_t u16(const char* what) {
        need(2, what);
        auto v = static_cast<std::uint16_t>(bytes_[pos_] | bytes_[pos_ + 1] << 8);
        pos_ += 2;
        return v;
    }
    std::string tag(const char* what) {
        need(4, what);
        std::string t(reinterpret_cast<const char*>(bytes_.data() + pos_), 4);
        pos_ += 4;
        return t;
    }
    // Makes no check of its own: the caller must limit n to left() first. The span points into the
    // input bytes and copies nothing.
    std::span<const std::uint8_t> take(std::size_t n) {
        auto s = bytes_.subspan(pos_, n);
        pos_ += n;
        return s;
    }

private:
    std::span<const std::uint8_t> bytes_;
    // Held by reference, so the caller's string must outlive the reader.
    const std::string& what_;
    std::size_t pos_ = 0;
};

std::int16_t toI16(double v) {
    return static_cast<std::int16_t>(std::clamp(v, -1.0, 1.0) * 32767.0);
}

// Walks the chunks after the 12-byte header and returns from inside the loop at the first 'data'
// chunk, so whatever follows the samples is not read. Chunks with other ids are skipped, and
// leaving the loop means that no samples were found.
PcmData decodeWav(std::span<const std::uint8_t> bytes, const std::string& what) {
    ByteReader r(bytes, what);
    if (r.tag("RIFF header") != "RIFF")
        r.fail("not a RIFF file");
    // The overall size is read past and ignored; the chunk sizes decide how far to read.
    r.u32("RIFF header");
    if (r.tag("RIFF header") != "WAVE")
        r.fail("RIFF file is not WAVE");

    int format = 0, channels = 0, bits = 0, blockAlign = 0;
    std::uint32_t rate = 0;
    bool haveFormat = false;
    // A chunk header takes 8 bytes, 4 of id and 4 of size; a shorter tail is ignored.
    while (r.left() >= 8) {
        std::size_t chunkAt = r.offset();
        std::string id = r.tag("chunk header");
        std::uint32_t size = r.u32("chunk header");
        std::size_t body = r.offset();
        if (id == "fmt ") {
            if (size < 16)
                r.fail(fmt::format("'fmt ' chunk of {} bytes is too short", size));
            r.need(16, "'fmt ' chunk");
            format = r.u16("'fmt ' chunk");
            channels = r.u16("'fmt ' chunk");
            rate = r.u32("'fmt ' chunk");
            // The byte rate is skipped, since the layout follows from the channels and bits.
            r.u32("'fmt ' chunk");
            blockAlign = r.u16("'fmt ' chunk");
            bits = r.u16("'fmt ' chunk");
            // 0xFFFE is the extensible WAVE format, where the real format code comes later. The
            // reads step over the extension size, the valid bits and the channel mask to reach it.
            // With a chunk shorter than 40 bytes the code stays 0xFFFE and is refused below.
            if (format == 0xFFFE && size >= 40) {
                r.u16("'fmt ' extension");
                r.u16("'fmt ' extension");
                r.u32("'fmt ' extension");
                format = r.u16("'fmt ' extension");  // first two bytes of the sub-format GUID
            }
            // Goes back to the chunk's start so that the errors below name its offset, not the end
            // of the fields just read.
            r.seek(chunkAt);
            if (format != 1 && format != 3)
                r.fail(fmt::format("format {} is not PCM or float", format));
            if (channels < 1 || channels > 2)
                r.fail(fmt::format("{} channels (only mono and stereo are played)", channels));
            if (rate < 1000 || rate > 192000)
                r.fail(fmt::format("sample rate {} is out of range", rate));
            bool okBits = format == 1 ? (bits == 8 || bits == 16 || bits == 24 || bits == 32)
                                      : (bits == 32 || bits == 64);
            if (!okBits)
                r.fail(fmt::format("{} bits per sample is not supported", bits));
            // The sample loop strides by sample size alone, so a block with padding would be
            // misread. 16-bit stereo must give 2 * 16 / 8 = 4.
            if (blockAlign != channels * bits / 8)
                r.fail(fmt::format("block size {} does not match {} channels of {} bits",
                                   blockAlign, channels, bits));
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat)
                r.fail("'data' chunk comes before the 'fmt ' chunk");
            // Writers that stream to a pipe leave the size unknown (all ones): take the rest.
            if (size == 0xFFFFFFFFu)
                size = static_cast<std::uint32_t>(std::min<std::size_t>(r.left(), 0xFFFFFFFEu));
            std::size_t n = std::min<std::size_t>(size, r.left());
            if (n < size)
                r.fail(fmt::format("'data' chunk says {} bytes but only {} remain", size, n));
            auto data = r.take(n);
            PcmData pcm;
            pcm.channels = channels;
            pcm.sampleRate = static_cast<int>(rate);
            // The division drops an incomplete last sample and the next line an incomplete last
            // frame: 11 bytes of 16-bit stereo make 5 samples, cut to 4, which is two frames.
            std::size_t count = n / static_cast<std::size_t>(bits / 8);
            count -= count % static_cast<std::size_t>(channels);
            pcm.samples.resize(count);
            const std::uint8_t* p = data.data();
            for (std::size_t i = 0; i < count; ++i) {
                std::int16_t s = 0;
                if (format == 1) {
                    switch (bits) {
                        case 8:
                            // 8-bit WAV samples are unsigned with silence at 128, so 128 becomes
                            // 0, 0 becomes -32768 and 255 becomes 32512.
                            s = static_cast<std::int16_t>((p[i] - 128) << 8);
                            break;
                        case 16:
                            s = static_cast<std::int16_t>(p[2 * i] | p[2 * i + 1] << 8);
                            break;
                        case 24:
                            // Keeps the upper two of the three bytes: 56 34 12 is 0x123456 and
                            // becomes 0x1234. The 32-bit case likewise drops its lower two.
                            s = static_cast<std::int16_t>(p[3 * i + 1] | p[3 * i + 2] << 8);
                            break;
                        default:
                            s = static_cast<std::int16_t>(p[4 * i + 2] | p[4 * i + 3] << 8);
                            break;
                    }
                } else if (bits == 32) {
                    float f = 0.0f;
                    // Copied bytewise because the data may sit at any alignment in the file. The
                    // bytes are taken in the host's order, so this relies on a little-endian host.
                    std::memcpy(&f, p + 4 * i, 4);
                    s = toI16(f);
                } else {
                    double d = 0.0;
                    std::memcpy(&d, p + 8 * i, 8);
                    s = toI16(d);
                }
                pcm.samples[i] = s;
            }
            if (pcm.samples.empty())
                r.fail("'data' chunk holds no sample frames");
            return pcm;
        }
        if (body + size > bytes.size())
            r.fail(fmt::format("'{}' chunk of {} bytes runs past the end of the file", id, size));
        r.seek(body + size + (size & 1));
    }
    r.fail(haveFormat ? "no 'data' chunk" : "no 'fmt ' chunk");
}

// The length test comes first, so empty or very short input is simply no match.
bool hasPrefix(std::span<const std::uint8_t> b, const char* tag) {
    std::size_t n = std::strlen(tag);
    return b.size() >= n && std::memcmp(b.data(), tag, n) == 0;
}

}  // namespace

AudioClip::AudioClip(std::string name, PcmData pcm)
    : name_(std::move(name)),
      id_(nextClipId.fetch_add(1)),
      pcm_(std::make_shared<const PcmData>(std::move(pcm))) {}

// Counts frames, not samples: 88200 interleaved stereo samples at 44100 Hz are 44100 frames, or
// 1.0 s.
double AudioClip::length() const {
    return pcm_->sampleRate > 0
               ? static_cast<double>(frames()) / static_cast<double>(pcm_->sampleRate)
               : 0.0;
}

std::unique_ptr<AudioClip> AudioClip::decode(std::string name, std::span<const std::uint8_t> bytes,
                                             const std::string& what) {
    if (hasPrefix(bytes, "RIFF"))
        return std::make_unique<AudioClip>(std::move(name), decodeWav(bytes, what));
    if (hasPrefix(bytes, "OggS"))
        return std::make_unique<AudioClip>(std::move(name), decodeWithSdlMixer(bytes, what));
    // Empty input matches neither tag above and gets its own message here.
    if (bytes.empty())
        throw AudioError(fmt::format("{}: the file is empty", what));
    throw AudioError(fmt::format("{}: byte 0: neither a WAV (RIFF) nor an OGG file", what));
}

std::unique_ptr<AudioClip> AudioClip::loadFile(const std::filesystem::path& path,
                                               std::string name) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw AudioError(fmt::format("{}: cannot be opened", path.string()));
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    // Without a given name the clip takes the file name less its extension: "door.wav" becomes
    // "door".
    if (name.empty())
        name = path.stem().string();
    return decode(std::move(name), bytes, path.string());
}

std::unique_ptr<AudioClip> AudioClip::loadFrom(const std::filesystem::path& root,
                                               std::string_view name) {
    // A recipe hides any content file of the same name.
    if (const SoundRecipe* recipe = SoundGenerator::find(name))
        return SoundGenerator::generate(*recipe);
    const auto files = contentFiles(root, name, {".wav", ".ogg"});
    if (files.empty())
        return nullptr;
    // Only the first candidate is tried: if it is damaged the error goes up, and a second file of
    // that name is not used instead.
    return loadFile(files.front(), std::string(name));
}

void AudioClip::installLoader() {
    Resources::setLoader<AudioClip>([](const std::filesystem::path& root, std::string_view name) {
        return loadFrom(root, name);
    });
}

}  // namespace engine
