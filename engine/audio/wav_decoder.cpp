/*
 * Reads a WAV held in memory through SDL and converts its samples to 16 bits, leaving rate and
 * channel count alone. decodeWav() checks the spec SDL reports before it sizes or reads anything,
 * and sampleAt() relies on that check for its format. LoadedWav owns SDL's buffer, so each throw
 * after loading still frees it.
 */
#include "engine/audio/wav_decoder.hpp"

#include <SDL.h>
#include <fmt/format.h>

#include <climits>
#include <cstring>

#include "engine/audio/audio_error.hpp"

namespace engine {
namespace {

// What SDL's reader hands back, freed with it.
struct LoadedWav {
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;

    LoadedWav() = default;
    // A copy would free the same buffer twice.
    LoadedWav(const LoadedWav&) = delete;
    LoadedWav& operator=(const LoadedWav&) = delete;
    ~LoadedWav() { SDL_FreeWAV(buffer); }
};

// Expects one of the four formats decodeWav() lets through. The bytes are copied out with memcpy,
// which needs no alignment, and swapped on big-endian machines.
std::int16_t sampleAt(const Uint8* p, SDL_AudioFormat format) {
    switch (format) {
        case AUDIO_U8:
            // Moves the unsigned midpoint to zero: 0 becomes -32768, 128 becomes 0 and 255 becomes
            // 32512.
            return static_cast<std::int16_t>((static_cast<int>(*p) - 128) * 256);
        case AUDIO_S16LSB: {
            Uint16 v = 0;
            std::memcpy(&v, p, 2);
            return static_cast<std::int16_t>(SDL_SwapLE16(v));
        }
        case AUDIO_S32LSB: {
            Uint32 v = 0;
            std::memcpy(&v, p, 4);
            // Keeps the upper half of the sample, so 0x12345678 becomes 0x1234.
            return static_cast<std::int16_t>(static_cast<Sint32>(SDL_SwapLE32(v)) >> 16);
        }
        default: {  // AUDIO_F32LSB
            Uint32 v = 0;
            std::memcpy(&v, p, 4);
            v = SDL_SwapLE32(v);
            float f = 0.0f;
            std::memcpy(&f, &v, 4);
            return PcmData::fromFloat(f);
        }
    }
}

}  // namespace

PcmData decodeWav(std::span<const std::uint8_t> bytes, const std::string& what) {
    // SDL takes the size as an int, so a larger one would not survive the cast below.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX))
        throw AudioError(fmt::format("{}: {} bytes is too large for a sound", what, bytes.size()));
    LoadedWav wav;
    {
        // Chunks must be whole, but the RIFF size is not trusted: many writers get it wrong.
        // Hints, not the environment: changing the environment races with other threads.
        SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
        SDL_SetHint(SDL_HINT_WAVE_RIFF_CHUNK_SIZE, "ignore");
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        // The argument 1 makes SDL close the stream, on failure too.
        if (rw == nullptr || SDL_LoadWAV_RW(rw, 1, &wav.spec, &wav.buffer, &wav.length) == nullptr)
            throw AudioError(fmt::format("{}: cannot be read as a WAV: {}", what, SDL_GetError()));
    }
    const SDL_AudioSpec& spec = wav.spec;
    if (spec.channels < 1 || spec.channels > 2)
        throw AudioError(
            fmt::format("{}: 'fmt ' chunk: {} channels (only mono and stereo are played)", what,
                        spec.channels));
    if (spec.freq < 1000 || spec.freq > 192000)
        throw AudioError(
            fmt::format("{}: 'fmt ' chunk: sample rate {} is out of range", what, spec.freq));
    const SDL_AudioFormat format = spec.format;
    if (format != AUDIO_U8 && format != AUDIO_S16LSB && format != AUDIO_S32LSB &&
        format != AUDIO_F32LSB)
        throw AudioError(fmt::format(
            "{}: 'fmt ' chunk: samples decode to format {:#x}, which is not played", what, format));

    const std::size_t sampleBytes = SDL_AUDIO_BITSIZE(format) / 8;
    const std::size_t frameBytes = sampleBytes * spec.channels;
    // Whole frames only: with 16-bit stereo a frame is 4 bytes, so 4002 bytes give 1000 frames and
    // the last 2 are dropped.
    const std::size_t frames = wav.length / frameBytes;
    if (frames == 0)
        throw AudioError(fmt::format("{}: the 'data' chunk holds no sample frames", what));
    PcmData pcm;
    pcm.channels = spec.channels;
    pcm.sampleRate = spec.freq;
    pcm.samples.resize(frames * spec.channels);
    for (std::size_t i = 0; i < pcm.samples.size(); ++i)
        pcm.samples[i] = sampleAt(wav.buffer + i * sampleBytes, format);
    return pcm;
}

}  // namespace engine
