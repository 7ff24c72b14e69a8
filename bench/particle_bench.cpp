// Update cost of particle systems: 5,000 live particles stepped once a frame.
#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/util/clock.hpp"

namespace {

constexpr int kParticles = 5000;

// A looping system that keeps about kParticles alive: rate x lifetime, with gravity, damping
// and the over-lifetime modules on, as a busy effect would have.
engine::ParticleSystem* makeSystem(int systems, engine::SimulationSpace space) {
    engine::GameObject* object = engine::GameObject::create("fx");
    object->setActive(false);
    auto* ps = object->addComponent<engine::ParticleSystem>();
    ps->useAutoRandomSeed = false;
    ps->main.maxParticles = kParticles / systems;
    ps->main.startLifetime = engine::MinMaxCurve::between(1.5f, 2.5f);
    ps->main.startSpeed = engine::MinMaxCurve::between(2.0f, 6.0f);
    ps->main.gravityModifier = 0.5f;
    ps->main.simulationSpace = space;
    ps->emission.rateOverTime = static_cast<float>(kParticles / systems);
    ps->shape.type = engine::ParticleShape::Circle;
    ps->limitVelocity.enabled = true;
    ps->limitVelocity.limit = 4.0f;
    ps->limitVelocity.dampen = 0.2f;
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color =
        engine::Gradient::between(engine::Color::white(), engine::Color::clear());
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.size =
        engine::MinMaxCurve::fromCurve(engine::AnimationCurve::linear(0, 1, 1, 0));
    object->setActive(true);
    return ps;
}

// One engine frame with `systems` systems sharing kParticles; `draw` also builds what the
// renderer reads.
void run(benchmark::State& state, engine::SimulationSpace space, bool draw) {
    engine::ManualFrameClock clock;
    engine::Application::Options options;
    options.clock = &clock;
    engine::Application app(std::move(options));
    const int systems = static_cast<int>(state.range(0));
    std::vector<engine::ParticleSystem*> all;
    for (int i = 0; i < systems; ++i)
        all.push_back(makeSystem(systems, space));
    // Fill up to the cap before measuring.
    for (int i = 0; i < 180; ++i) {
        clock.advance(1.0 / 60.0);
        app.tick();
    }
    int live = 0;
    for (auto* ps : all)
        live += ps->particleCount();
    for (auto _ : state) {
        clock.advance(1.0 / 60.0);
        app.tick();
        if (draw) {
            for (auto* ps : all)
                benchmark::DoNotOptimize(ps->vertices().data());
        }
    }
    state.counters["particles"] = live;
    state.SetItemsProcessed(state.iterations() * live);
}

void BM_ParticleUpdateLocal(benchmark::State& state) {
    run(state, engine::SimulationSpace::Local, false);
}
void BM_ParticleUpdateWorld(benchmark::State& state) {
    run(state, engine::SimulationSpace::World, false);
}
void BM_ParticleUpdateAndVertices(benchmark::State& state) {
    run(state, engine::SimulationSpace::World, true);
}

}  // namespace

BENCHMARK(BM_ParticleUpdateLocal)->Arg(1)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticleUpdateWorld)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticleUpdateAndVertices)->Arg(1)->Unit(benchmark::kMicrosecond);
