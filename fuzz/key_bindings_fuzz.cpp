// The key bindings file, read from disk over the defaults as the game does.
#include "engine/input/bindings_error.hpp"
#include "engine/input/key_bindings.hpp"
#include "engine/util/json_error.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLog();
    static const auto path = fuzz::tempFile("key_bindings.json");
    fuzz::writeFile(path, data, size);
    try {
        const auto bindings = engine::KeyBindings::loadFile(path);
        // What the game saves must read back.
        auto again = engine::KeyBindings::defaults();
        again.apply(bindings.toJson(), "saved bindings");
    } catch (const engine::BindingsError& e) {
        fuzz::refused(e);
    } catch (const engine::JsonError& e) {
        fuzz::refused(e);
    }
    return 0;
}
