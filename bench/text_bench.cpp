// Text at a size not met before (a best-fit label, a zoomed world text): the first use of each
// size opens that size of the font. The fonts' bytes are read once, so opening a size is only
// the font library's own set-up, not a trip to the disk.
#include <benchmark/benchmark.h>

#include "engine/render/font_cache.hpp"

namespace {

void BM_FontAtANewSize(benchmark::State& state) {
    int px = 8;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::FontCache::lineHeight(px, (px & 1) != 0));
        ++px;
    }
}
// Each size is new only once: as many iterations as there are sizes to open.
BENCHMARK(BM_FontAtANewSize)->Iterations(400)->Unit(benchmark::kMicrosecond);

// The same text and size again: the cached picture.
void BM_TextAgain(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::FontCache::render("00:12:34", 60, true));
    engine::FontCache::clear();
}
BENCHMARK(BM_TextAgain);

}  // namespace
