// The settings store opened from a damaged file: it must be moved aside and replaced, or read.
#include <system_error>

#include "engine/settings/settings_error.hpp"
#include "engine/settings/settings_store.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLog();
    static const auto path = fuzz::tempFile("settings_store/settings.db");
    std::error_code ec;
    std::filesystem::remove_all(path.parent_path(), ec);
    std::filesystem::create_directories(path.parent_path());
    fuzz::writeFile(path, data, size);
    try {
        auto store = engine::SettingsStore::open(path);
        for (const auto& [key, value] : store->all())
            (void)store->get(key);
        store->setInt("fuzz", 1);
    } catch (const engine::SettingsError& e) {
        fuzz::refused(e);
    }
    return 0;
}
