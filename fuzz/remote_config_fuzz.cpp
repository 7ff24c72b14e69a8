// The remote configuration file (DATA/remote_config.json), fetched and activated as the game
// does; a damaged file fails the fetch.
#include "engine/core/main_thread_queue.hpp"
#include "fuzz/fuzz_support.hpp"
#include "services/analytics/remote_config.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLog();
    static const auto path = fuzz::tempFile("remote_config.json");
    fuzz::writeFile(path, data, size);
    engine::MainThreadQueue queue;
    services::RemoteConfig config{path, services::RemoteConfigSimulation{0.0}, queue};
    auto task = config.fetchAndActivateAsync();
    config.advance(0.0);
    queue.drain();
    for (const auto& [key, value] : config.allValues()) {
        (void)value.text();
        (void)value.tryInt64();
        (void)value.tryDouble();
    }
    return 0;
}
