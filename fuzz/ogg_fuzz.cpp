// OGG clips, decoded from the bytes of the file by the audio loader.
#include <span>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_error.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLog();
    try {
        (void)engine::AudioClip::decode("fuzz", std::span<const std::uint8_t>(data, size),
                                        "fuzz.ogg");
    } catch (const engine::AudioError& e) {
        fuzz::refused(e);
    }
    return 0;
}
