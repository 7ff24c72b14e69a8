// Animation clips (content/animation/clips/*.json).
#include "engine/animation/animation_clip.hpp"
#include "engine/util/json_error.hpp"
#include "fuzz/fuzz_support.hpp"

// Parses each input as one clip; a JsonError is a normal refusal, and any other exception escapes
// to the fuzzer as a finding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLog();
    try {
        (void)engine::AnimationClip::parse(fuzz::text(data, size), "clip.json");
    } catch (const engine::JsonError& e) {
        fuzz::refused(e);
    }
    return 0;
}
