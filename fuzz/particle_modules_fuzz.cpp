// Particle modules as maps give them: one JSON object per module ("main", "emission", ...).
#include <string>

#include "engine/particles/particle_modules.hpp"
#include "engine/util/json_error.hpp"
#include "engine/util/json_reader.hpp"
#include "fuzz/fuzz_support.hpp"

namespace {

// Parses the input once as JSON, then reads each module found under its key into a fresh object
// and writes it back out. Modules are independent: a missing key is skipped, and a problem in one
// does not stop the next. Only text that is refused with a JsonError ends the input early.
template <class Module>
void read(const nlohmann::json& all, const char* key) {
    auto it = all.find(key);
    if (it == all.end())
        return;
    Module module;
    const std::string problem = readFieldJson(*it, module);
    (void)problem;  // a refusal names the field; only a crash is a finding
    (void)writeFieldJson(module);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLog();
    try {
        const nlohmann::json all = engine::json::parseText(fuzz::text(data, size), "modules.json");
        // Modules are looked up by key, so an array or a bare number has nothing to read.
        if (!all.is_object())
            return 0;
        read<engine::MainModule>(all, "main");
        read<engine::EmissionModule>(all, "emission");
        read<engine::ShapeModule>(all, "shape");
        read<engine::LimitVelocityModule>(all, "limitVelocity");
        read<engine::ColorOverLifetimeModule>(all, "colorOverLifetime");
        read<engine::SizeOverLifetimeModule>(all, "sizeOverLifetime");
        read<engine::ParticleRendererModule>(all, "renderer");
    } catch (const engine::JsonError& e) {
        fuzz::refused(e);
    }
    return 0;
}
