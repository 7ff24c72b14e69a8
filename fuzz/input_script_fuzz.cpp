// Input scripts (--input): a refusal names the file and the line.
#include "engine/input/input_script.hpp"
#include "engine/input/input_script_error.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLog();
    try {
        const auto script = engine::InputScript::parse(fuzz::text(data, size), "fuzz.txt");
        // What a recording writes must read back.
        (void)engine::InputScript::parse(script.serialise(), "fuzz_serialised.txt");
    } catch (const engine::InputScriptError& e) {
        fuzz::refused(e);
    }
    return 0;
}
