// WAV clips, decoded from the bytes of the file as the audio loader does.
#include <span>

#include "engine/audio/audio_error.hpp"
#include "engine/audio/wav_decoder.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLog();
    try {
        (void)engine::decodeWav(std::span<const std::uint8_t>(data, size), "fuzz.wav");
    } catch (const engine::AudioError& e) {
        fuzz::refused(e);
    }
    return 0;
}
