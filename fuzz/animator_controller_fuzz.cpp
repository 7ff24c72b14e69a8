// Animator controllers (content/animation/*.json).
#include "engine/animation/animator_controller.hpp"
#include "engine/util/json_error.hpp"
#include "fuzz/fuzz_support.hpp"

// Parses each input as one controller; a JsonError is a normal refusal, while any other exception
// escapes to the fuzzer as a finding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLog();
    try {
        (void)engine::AnimatorController::parse(fuzz::text(data, size), "controller.json");
    } catch (const engine::JsonError& e) {
        fuzz::refused(e);
    }
    return 0;
}
