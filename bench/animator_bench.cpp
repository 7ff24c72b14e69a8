// Cost of one frame with many animators running a small locomotion controller.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/util/clock.hpp"

namespace {

// Both clips move the object itself and a child named "Arm". Speed 1 leads to Run and 0 to Idle,
// while exactly 0.5 triggers neither transition. A 0.1 second blend lasts about 6 frames at the
// step used below.
constexpr const char* kController = R"({
  "parameters": [{"name": "Speed", "type": "float"}],
  "clips": {
    "Idle": {"loop": true, "length": 1, "curves": [
      {"property": "position.y", "keys": [[0, 0], [0.5, 0.1], [1, 0]]},
      {"path": "Arm", "property": "rotation.z", "keys": [[0, -10], [0.5, 10], [1, -10]]}]},
    "Run": {"loop": true, "length": 0.5, "curves": [
      {"property": "position.y", "keys": [[0, 0], [0.25, 0.3], [0.5, 0]]},
      {"path": "Arm", "property": "rotation.z", "keys": [[0, -60], [0.25, 60], [0.5, -60]]}]}
  },
  "layers": [{"states": [{"name": "Idle", "clip": "Idle"}, {"name": "Run", "clip": "Run"}],
    "transitions": [
      {"from": "Idle", "to": "Run", "duration": 0.1,
       "conditions": [{"parameter": "Speed", "mode": "greater", "value": 0.5}]},
      {"from": "Run", "to": "Idle", "duration": 0.1,
       "conditions": [{"parameter": "Speed", "mode": "less", "value": 0.5}]}]}]
})";

void BM_FrameAnimators(benchmark::State& state) {
    engine::ManualFrameClock clock;
    engine::Application::Options options;
    options.clock = &clock;
    engine::Application app(std::move(options));
    // Parsed once and shared, so parsing is not part of the measured time.
    const auto controller = engine::AnimatorController::parse(kController, "bench.json");
    const int n = static_cast<int>(state.range(0));
    std::vector<engine::Animator*> animators;
    for (int i = 0; i < n; ++i) {
        engine::GameObject* o = engine::GameObject::create("Walker");
        // The name must match the "path" in the clips, or the arm curves have nothing to move.
        engine::GameObject::create("Arm")->transform().setParent(&o->transform(), false);
        auto* a = o->addComponent<engine::Animator>();
        a->setController(controller);
        animators.push_back(a);
    }
    // One frame before the timed loop keeps first-frame work out of the result.
    clock.advance(1.0 / 60.0);
    app.tick();
    std::uint64_t frame = 0;
    for (auto _ : state) {
        // Half of them change state every second.
        if (++frame % 60 == 0) {
            // Even indexes only; the others stay idle throughout. Frame 60 gives 60 / 60 = 1, odd,
            // so Speed becomes 1; frame 120 gives 2 and sets it back to 0.
            for (int i = 0; i < n; i += 2)
                animators[static_cast<std::size_t>(i)]->setFloat("Speed",
                                                                 (frame / 60) % 2 ? 1.0f : 0.0f);
        }
        clock.advance(1.0 / 60.0);
        app.tick();
    }
    // Counts animators, not frames, so the rate is comparable between sizes.
    state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK(BM_FrameAnimators)->Arg(500);
