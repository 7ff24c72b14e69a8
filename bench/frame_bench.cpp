// Cost of one engine frame for scenes of idle and of per-frame components.
#include <benchmark/benchmark.h>

#include "engine/core/application.hpp"
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/util/clock.hpp"

namespace {

// Overrides nothing, so it shows what a component costs merely by being there.
class Idle : public engine::Component {};

class Ticking : public engine::Component {
public:
    // DoNotOptimize keeps the compiler from dropping the increment.
    void onUpdate() override { benchmark::DoNotOptimize(++count); }
    int count = 0;
};

template <class T>
void runFrames(benchmark::State& state) {
    engine::ManualFrameClock clock;
    engine::Application::Options options;
    options.clock = &clock;
    engine::Application app(std::move(options));
    // The argument counts components, not objects: 10000 makes 1000 objects. Keep it a multiple of
    // ten, or the division rounds down and the item count below is too high.
    const int n = static_cast<int>(state.range(0));
    // Ten components per object, as in a busy level.
    for (int i = 0; i < n / 10; ++i) {
        engine::GameObject* o = engine::GameObject::create("o");
        for (int k = 0; k < 10; ++k)
            o->addComponent<T>();
    }
    clock.advance(1.0 / 60.0);
    app.tick();  // first-frame pass
    for (auto _ : state) {
        clock.advance(1.0 / 60.0);
        app.tick();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_FrameIdleComponents(benchmark::State& state) {
    runFrames<Idle>(state);
}
void BM_FramePerFrameComponents(benchmark::State& state) {
    runFrames<Ticking>(state);
}

}  // namespace

// Ten times more idle components than ticking ones, so compare the two by items per second, not by
// time per frame.
BENCHMARK(BM_FrameIdleComponents)->Arg(10000);
BENCHMARK(BM_FramePerFrameComponents)->Arg(1000);
