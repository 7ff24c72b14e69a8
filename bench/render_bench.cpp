// Cost of drawing a frame headless with SDL's software renderer at the logical resolution.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/graphics_device.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/sdl_graphics_device.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/util/clock.hpp"

namespace {

// buildScene picks a name with i % 5, so that divisor has to match the length of this list.
const char* const kNames[] = {"coin", "heart", "star", "spike", "soft_circle"};

// A camera with a gradient sky, `sprites` sprites spread over the view and `particles` live
// particles in ten systems.
void buildScene(int sprites, int particles) {
    engine::GameObject* cam = engine::GameObject::create("Camera");
    cam->transform().setPosition({0, 0, -10});
    cam->addComponent<engine::Camera>()->setGradient({0.4f, 0.6f, 0.9f, 1}, {0.9f, 0.95f, 1, 1});
    // Forty columns per row: x runs from -8.4 to 7.98 and, with 1000 sprites, 25 rows take y from
    // -4.7 to 4.42. The i % 7 depth puts neighbours at different z, so sprites arrive out of depth
    // order.
    for (int i = 0; i < sprites; ++i) {
        engine::GameObject* o = engine::GameObject::create("s");
        o->transform().setPosition({static_cast<float>(i % 40) * 0.42f - 8.4f,
                                    static_cast<float>(i / 40) * 0.38f - 4.7f,
                                    static_cast<float>(i % 7)});
        o->transform().setLocalScale({0.5f, 0.5f, 1});
        o->addComponent<engine::SpriteRenderer>()->setSpriteName(kNames[i % 5]);
    }
    // The ten systems sit 1.6 apart, from x = -7.2 to 7.2. With no particles asked for, none of
    // them is created.
    for (int i = 0; i < 10 && particles > 0; ++i) {
        engine::GameObject* o = engine::GameObject::create("fx");
        o->transform().setPosition({static_cast<float>(i) * 1.6f - 7.2f, 0, 1});
        auto* ps = o->addComponent<engine::ParticleSystem>();
        // Long life, no speed and no emission rate keep the particle count steady while frames are
        // timed: 1000 s is 60000 frames of 1/60 s.
        ps->main.startLifetime = 1000.0f;
        ps->main.startSpeed = 0.0f;
        ps->main.startSize = 0.2f;
        // Integer division: 5000 gives 500 per system, and a count that is not a multiple of ten
        // loses its remainder. The cap is set before emit() asks for the same number.
        ps->main.maxParticles = particles / 10;
        ps->emission.rateOverTime = 0.0f;
        ps->shape.type = engine::ParticleShape::Box;
        ps->shape.boxSize = {1.5f, 8.0f, 1.0f};
        ps->emit(particles / 10);
    }
}

// Both variants run the same scene and loop and differ only in the device, so the gap between
// their times is what the software device costs.
template <bool kSoftware>
void drawFrame(benchmark::State& state) {
    // Declared before the app, which gets a pointer to it through the options. Locals are
    // destroyed in reverse order, so the clock outlives the app, and the renderer goes before the
    // device and the app.
    engine::ManualFrameClock clock;
    engine::Application::Options options;
    options.clock = &clock;
    engine::Application app(std::move(options));
    std::unique_ptr<engine::GraphicsDevice> device;
    if constexpr (kSoftware) {
        device = engine::SdlGraphicsDevice::createOffscreen(1920, 1080);
    } else {
        device = std::make_unique<engine::NullGraphicsDevice>(1920, 1080);
    }
    engine::RenderSystem renderer(app, *device);
    buildScene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    clock.advance(1.0 / 60.0);
    // One untimed frame, so work done only on a scene's first frame stays out of the result.
    app.tick();
    for (auto _ : state) {
        clock.advance(1.0 / 60.0);
        app.tick();
        device->present();
    }
    state.counters["drawCalls"] = renderer.stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(renderer.stats().triangles);
    // An item is one sprite or particle, so {1000, 5000} counts 6000 per frame and the empty scene
    // counts none.
    state.SetItemsProcessed(state.iterations() * (state.range(0) + state.range(1)));
}

}  // namespace

// The software renderer: what a headless screenshot run pays per frame.
BENCHMARK(drawFrame<true>)
    ->Name("RenderFrame/Software/SpritesParticles")
    ->Args({0, 0})
    ->Args({1000, 0})
    ->Args({0, 5000})
    ->Unit(benchmark::kMillisecond);
// Collecting, sorting and projecting only: the engine's share of the frame.
BENCHMARK(drawFrame<false>)
    ->Name("RenderFrame/Collect/SpritesParticles")
    ->Args({1000, 0})
    ->Args({0, 5000})
    ->Args({1000, 5000})
    ->Unit(benchmark::kMillisecond);
