/*
 * Times reading, writing and flushing a settings store that lives on disk. Each benchmark builds
 * its own DiskStore, so no keys carry over between them, and the setup runs before the timed loop.
 * The read cases look up one key among 200, the write case overwrites a single key, and the last
 * case adds a flush to every iteration.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/settings/settings_store.hpp"
#include "engine/util/log.hpp"

namespace {

namespace fs = std::filesystem;
using engine::SettingsStore;

// A store on disk in a folder of its own, removed afterwards.
class DiskStore {
public:
    DiskStore() {
        // mkdtemp replaces the X's in place, so it needs a writable buffer, and pattern holds the
        // real folder name afterwards.
        std::string pattern = (fs::temp_directory_path() / "ink-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        dir_ = pattern;
        store_ = SettingsStore::open(dir_ / "settings.db");
    }
    ~DiskStore() {
        // The store goes first: members are destroyed only after this body, when its folder would
        // already be deleted.
        store_.reset();
        fs::remove_all(dir_);
    }
    // A copy would delete the same folder a second time.
    DiskStore(const DiskStore&) = delete;
    DiskStore& operator=(const DiskStore&) = delete;
    SettingsStore& operator*() { return *store_; }

private:
    fs::path dir_;
    std::unique_ptr<SettingsStore> store_;
};

// Settings are read every frame by menus and the HUD.
void BM_GetInt(benchmark::State& state) {
    DiskStore store;
    for (int i = 0; i < 200; ++i)
        (*store).setInt("key" + std::to_string(i), i);
    for (auto _ : state)
        benchmark::DoNotOptimize((*store).getInt("key117"));
}
BENCHMARK(BM_GetInt);

void BM_GetString(benchmark::State& state) {
    DiskStore store;
    for (int i = 0; i < 200; ++i)
        (*store).setString("key" + std::to_string(i), "a value of some length");
    for (auto _ : state)
        benchmark::DoNotOptimize((*store).getString("key117"));
}
BENCHMARK(BM_GetString);

void BM_SetInt(benchmark::State& state) {
    DiskStore store;
    // Counting up makes each write store a new value instead of repeating the last one.
    int i = 0;
    for (auto _ : state)
        (*store).setInt("score", ++i);
}
BENCHMARK(BM_SetInt);

// A checkpoint save: a handful of keys and a durable commit.
void BM_SetAndFlush(benchmark::State& state) {
    DiskStore store;
    int i = 0;
    for (auto _ : state) {
        ++i;
        (*store).setInt("checkpoint", i);
        (*store).setInt("coins", i * 3);
        (*store).setFloat("playtime", static_cast<float>(i));
        (*store).flush();
    }
}
BENCHMARK(BM_SetAndFlush)->Unit(benchmark::kMicrosecond);

}  // namespace
