// One emitter's trace through a chain of 1, 8 and 32 mirrors to a receiver: what a physics step
// of the beam costs, and how many allocations it makes once warm (it must make none: each
// mirror casts into its own fixed buffer). Allocations are counted by the operators below.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/util/clock.hpp"
#include "game/data/game_layers.hpp"
#include "game/objects/beam_prefabs.hpp"
#include "game/objects/laser_beam.hpp"
#include "game/objects/light_reciever.hpp"
#include "game/objects/mirror.hpp"

namespace {

std::atomic<long long> gAllocations{0};

// AddressSanitizer keeps its own allocator books, which a replaced operator new would upset;
// the sanitizer build times the trace without counting.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kCounting = false;
#else
constexpr bool kCounting = true;
#endif

[[maybe_unused]] void* Allocate(std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n == 0 ? 1 : n))
        return p;
    throw std::bad_alloc();
}

}  // namespace

#if !defined(__SANITIZE_ADDRESS__)
void* operator new(std::size_t n) {
    return Allocate(n);
}
void* operator new[](std::size_t n) {
    return Allocate(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#endif

namespace {

using engine::GameObject;
using engine::Vector3;

GameObject* Built(const char* name, Vector3 at, float degrees, void (*build)(GameObject&)) {
    GameObject* o = GameObject::create(name);
    o->setActive(false);
    o->transform().setPosition(at);
    o->transform().setRotation(engine::Quaternion::euler(0.0f, 0.0f, degrees));
    build(*o);
    o->setActive(true);
    return o;
}

// A staircase: every mirror at 45 degrees turns the beam up, then right, five units a leg.
void BM_BeamTraceThroughAChainOfMirrors(benchmark::State& state) {
    engine::ManualFrameClock clock;
    engine::Application::Options options;
    options.clock = &clock;
    engine::Application app(std::move(options));
    game::GameLayers::defineAll();
    const int mirrors = static_cast<int>(state.range(0));
    auto* beam = Built("Emitter", {0.0f, 0.0f, 0.0f}, 0.0f, &game::BeamPrefabs::BuildLaserBeam)
                     ->getComponent<game::LaserBeam>();
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            clock.advance(1.0 / 60.0);
            app.tick();
        }
    };
    // Each mirror goes where the beam leaving the last one passes (a beam strikes a pane's
    // face, off its middle, so a grid of places would drift off the path).
    Vector3 from{0.0f, 0.0f, 0.0f};
    for (int i = 0; i < mirrors; ++i) {
        const Vector3 along = i % 2 == 0 ? Vector3{5.0f, 0.0f, 0.0f} : Vector3{0.0f, 5.0f, 0.0f};
        auto* m = Built("Mirror", from + along, 45.0f, &game::BeamPrefabs::BuildMirror)
                      ->getComponent<game::Mirror>();
        frames(3);
        from = m->laserLine->getPosition(0);
        from.z = 0.0f;
    }
    const Vector3 last = mirrors % 2 == 1 ? Vector3{0.0f, 5.0f, 0.0f} : Vector3{5.0f, 0.0f, 0.0f};
    auto* reciever = Built("Reciever", from + last, 0.0f, &game::BeamPrefabs::BuildLightReciever)
                         ->getComponent<game::LightReciever>();
    // Warm up: bodies made, first frames run, buffers grown, the receiver lit.
    frames(10);
    if (!reciever->isActive) {
        state.SkipWithError("the chain does not reach its receiver");
        return;
    }
    const long long before = gAllocations.load();
    for (auto _ : state)
        beam->onPhysicsStep();
    const double perStep =
        static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["mirrors"] = mirrors;
    if (kCounting) {
        state.counters["allocations_per_step"] = perStep;
        if (perStep > 0.0)
            state.SkipWithError("a warm trace allocates");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BeamTraceThroughAChainOfMirrors)->Arg(1)->Arg(8)->Arg(32);

}  // namespace
