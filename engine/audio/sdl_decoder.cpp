/*
 * Turns a compressed sound in memory into 16-bit samples by letting SDL_mixer decode it to the
 * format of the open device. decodeWithSdlMixer() first waits for any device opening in progress,
 * then holds a DecodeDevice, which supplies a dummy output if none is open. The converted chunk is
 * read as float, stored as 16-bit, and reduced to mono when both sides agree.
 */
#include "engine/audio/sdl_decoder.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include <cstdlib>
#include <cstring>
#include <optional>

#include "engine/audio/audio_error.hpp"
#include "engine/audio/sdl_audio_backend.hpp"

namespace engine {
namespace {

// Opens SDL's dummy output for as long as it lives, when no device is open yet.
class DecodeDevice {
public:
    explicit DecodeDevice(const std::string& what) {
        int freq = 0, channels = 0;
        Uint16 format = 0;
        // A non-zero result means a device is already open. It is used as it is, and opened_ stays
        // false so the destructor does not close it.
        if (Mix_QuerySpec(&freq, &format, &channels) != 0)
            return;
        // Through the environment rather than a hint: hints stay allocated until SDL_Quit.
        std::optional<std::string> previous;
        if (const char* env = std::getenv("SDL_AUDIODRIVER"))
            previous = env;
        // SDL picks its driver during the init call, so the variable is changed just around it and
        // put back whether or not the init worked.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        bool inited = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (previous)
            setenv("SDL_AUDIODRIVER", previous->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
        if (!inited)
            throw AudioError(fmt::format("{}: cannot start a decoder: {}", what, SDL_GetError()));
        if (Mix_OpenAudioDevice(kOutputRate, AUDIO_F32SYS, 2, 1024, nullptr, 0) != 0) {
            // The text is copied before the shutdown call can replace it. A constructor that
            // throws gets no destructor call, so the subsystem is released here.
            std::string error = Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            throw AudioError(fmt::format("{}: cannot start a decoder: {}", what, error));
        }
        opened_ = true;
    }
    ~DecodeDevice() {
        if (opened_) {
            Mix_CloseAudio();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    DecodeDevice(const DecodeDevice&) = delete;
    DecodeDevice& operator=(const DecodeDevice&) = delete;

private:
    bool opened_ = false;
};

}  // namespace

PcmData decodeWithSdlMixer(std::span<const std::uint8_t> bytes, const std::string& what) {
    SdlAudioBackend::settle();
    DecodeDevice device(what);
    Mix_Init(MIX_INIT_OGG);
    int freq = 0, channels = 0;
    Uint16 format = 0;
    // SDL_mixer converts loaded chunks to the device's format, so these values describe the bytes
    // in the chunk rather than the file.
    Mix_QuerySpec(&freq, &format, &channels);
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // Closed here: on some failures SDL_mixer does not free a stream it was told to.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
    if (rw)
        SDL_RWclose(rw);
    if (!chunk)
        throw AudioError(fmt::format("{}: cannot be decoded: {}", what, Mix_GetError()));
    PcmData pcm;
    pcm.sampleRate = freq;
    pcm.channels = channels >= 2 ? 2 : 1;
    int bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    // alen counts bytes: 8000 bytes of stereo float give 2000 samples and so 1000 frames.
    std::size_t count = chunk->alen / static_cast<Uint32>(bytesPerSample);
    std::size_t frames = count / static_cast<std::size_t>(channels);
    pcm.samples.resize(frames * static_cast<std::size_t>(pcm.channels));
    // Scales one device sample to about -1..1: a 16-bit 16384 and an 8-bit 192 both give 0.5. A
    // format not listed reads as silence.
    auto sampleAt = [&](std::size_t i) -> float {
        const Uint8* p = chunk->abuf + i * static_cast<std::size_t>(bytesPerSample);
        if (format == AUDIO_F32SYS) {
            float f = 0.0f;
            std::memcpy(&f, p, 4);
            return f;
        }
        if (format == AUDIO_S16SYS) {
            Sint16 s = 0;
            std::memcpy(&s, p, 2);
            return static_cast<float>(s) / 32768.0f;
        }
        if (format == AUDIO_S32SYS) {
            Sint32 s = 0;
            std::memcpy(&s, p, 4);
            return static_cast<float>(s) / 2147483648.0f;
        }
        if (format == AUDIO_U8)
            return (static_cast<float>(*p) - 128.0f) / 128.0f;
        return 0.0f;
    };
    // The source index steps by the device's channel count and the target by the clip's, so
    // channels past the second are skipped.
    for (std::size_t f = 0; f < frames; ++f) {
        for (int c = 0; c < pcm.channels; ++c) {
            const float v =
                sampleAt(f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c));
            pcm.samples[f * static_cast<std::size_t>(pcm.channels) + static_cast<std::size_t>(c)] =
                PcmData::fromFloat(v);
        }
    }
    Mix_FreeChunk(chunk);
    // The device is stereo, so a mono file comes back with both sides equal: keep one.
    if (pcm.channels == 2) {
        bool same = true;
        for (std::size_t f = 0; f < frames && same; ++f)
            same = pcm.samples[2 * f] == pcm.samples[2 * f + 1];
        if (same) {
            // Compacting in place works front to back because the write index never passes the
            // read index: frame 3 reads sample 6 and writes sample 3.
            for (std::size_t f = 0; f < frames; ++f)
                pcm.samples[f] = pcm.samples[2 * f];
            pcm.samples.resize(frames);
            pcm.channels = 1;
        }
    }
    if (pcm.samples.empty())
        throw AudioError(fmt::format("{}: decodes to no sound", what));
    return pcm;
}

}  // namespace engine
