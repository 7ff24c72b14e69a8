// Cost of drawing a frame headless with SDL's software renderer at the logical resolution.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/graphics_device.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/sdl_graphics_device.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/util/clock.hpp"

namespace {

const char* const kNames[] = {"coin", "heart", "star", "spike", "soft_circle"};

// A camera with a gradient sky and `sprites` sprites spread over the view.
void buildScene(int sprites) {
    engine::GameObject* cam = engine::GameObject::create("Camera");
    cam->transform().setPosition({0, 0, -10});
    cam->addComponent<engine::Camera>()->setGradient({0.4f, 0.6f, 0.9f, 1}, {0.9f, 0.95f, 1, 1});
    for (int i = 0; i < sprites; ++i) {
        engine::GameObject* o = engine::GameObject::create("s");
        o->transform().setPosition({static_cast<float>(i % 40) * 0.42f - 8.4f,
                                    static_cast<float>(i / 40) * 0.38f - 4.7f,
                                    static_cast<float>(i % 7)});
        o->transform().setLocalScale({0.5f, 0.5f, 1});
        o->addComponent<engine::SpriteRenderer>()->setSpriteName(kNames[i % 5]);
    }
    // Particles draw through the same renderers and list: when the particle systems are
    // wired in, add 5,000 live particles here so the frame shows both costs.
}

template <bool kSoftware>
void drawFrame(benchmark::State& state) {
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
    buildScene(static_cast<int>(state.range(0)));
    clock.advance(1.0 / 60.0);
    app.tick();
    for (auto _ : state) {
        clock.advance(1.0 / 60.0);
        app.tick();
        device->present();
    }
    state.counters["drawCalls"] = renderer.stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(renderer.stats().triangles);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

// The software renderer: what a headless screenshot run pays per frame.
BENCHMARK(drawFrame<true>)
    ->Name("RenderFrame/Software/Sprites")
    ->Arg(0)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond);
// Collecting, sorting and projecting only: the engine's share of the frame.
BENCHMARK(drawFrame<false>)
    ->Name("RenderFrame/Collect/Sprites")
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond);
