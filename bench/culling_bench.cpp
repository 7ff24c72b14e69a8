// Occlusion culling over a level-sized scene: 5,000 renderers (sprites, and small looping
// particle emitters such as torches) in culled groups spread along a 400-unit level, and the
// camera moving along it every frame. Measured: the culler's own pass per frame, and what a
// whole frame costs (update, particles, drawing into a null device) with culling on and off.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/graphics_device.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/util/clock.hpp"
#include "game/utilities/components/occlusion_culled_renderer.hpp"
#include "game/utilities/components/occlusion_culler.hpp"

namespace {

using Utilities::Components::OcclusionCulledRenderer;
using Utilities::Components::OcclusionCuller;

constexpr int kRenderers = 5000;
constexpr float kLevelLength = 400.0f;
const char* const kNames[] = {"coin", "heart", "star", "spike", "flag"};

struct Level {
    explicit Level(bool culling) {
        clock.advance(1.0 / 60.0);
        camera = engine::GameObject::create("Camera");
        camera->transform().setPosition({0, 0, -10});
        auto* cam = camera->addComponent<engine::Camera>();
        cam->setMain(true);
        cam->setOrthographicSize(5.0f);
        culler = engine::GameObject::create("Culler")->addComponent<OcclusionCuller>();
        culler->setEnabled(culling);
        // Groups of two renderers; every tenth group is an emitter beside a sprite.
        for (int i = 0; i < kRenderers / 2; ++i) {
            engine::GameObject* root = engine::GameObject::create("Prop");
            const float along = kLevelLength * static_cast<float>(i) / (kRenderers / 2.0f);
            root->transform().setPosition({along, static_cast<float>(i % 9) - 4.0f, 0});
            for (int k = 0; k < 2; ++k) {
                engine::GameObject* part = engine::GameObject::create("Part");
                part->transform().setParent(&root->transform(), false);
                part->transform().setLocalPosition({0.3f * static_cast<float>(k), 0, 0});
                part->transform().setLocalScale({0.5f, 0.5f, 1});
                if (k == 1 && i % 10 == 0) {
                    auto* ps = part->addComponent<engine::ParticleSystem>();
                    ps->main.startLifetime = 1.0f;
                    ps->main.startSpeed = 0.5f;
                    ps->main.startSize = 0.1f;
                    ps->main.maxParticles = 40;
                    ps->emission.rateOverTime = 30.0f;
                } else {
                    part->addComponent<engine::SpriteRenderer>()->setSpriteName(
                        kNames[(i + k) % 5]);
                }
            }
            auto* group = root->addComponent<OcclusionCulledRenderer>();
            group->isStatic = false;
            group->scheme = OcclusionCulledRenderer::RendererCachingScheme::Children;
            group->CacheRenderers();
        }
        // Settle: the culler finds its camera and the groups register.
        for (int i = 0; i < 3; ++i)
            step();
    }
    // The camera runs along the level and back, about 7 units a second.
    void moveCamera() {
        x += direction * 0.12f;
        if (x > kLevelLength || x < 0.0f)
            direction = -direction;
        camera->transform().setPosition({x, 0, -10});
    }
    void step() {
        clock.advance(1.0 / 60.0);
        app.tick();
    }

    engine::ManualFrameClock clock;
    engine::Application app{engine::Application::Options{.clock = &clock, .settings = nullptr}};
    engine::NullGraphicsDevice device{1920, 1080};
    engine::RenderSystem renderer{app, device};
    engine::GameObject* camera = nullptr;
    OcclusionCuller* culler = nullptr;
    float x = 0.0f;
    float direction = 1.0f;
};

// The culler's pass alone, on a camera that moved.
void cullingPass(benchmark::State& state) {
    Level level(true);
    for (auto _ : state) {
        level.moveCamera();
        level.culler->Test();
    }
    state.counters["groups"] = static_cast<double>(level.culler->culledRenderers.size());
    state.counters["visible"] = level.culler->visibleCount;
    state.SetItemsProcessed(state.iterations() * kRenderers);
}

void frame(benchmark::State& state) {
    Level level(state.range(0) != 0);
    for (auto _ : state) {
        level.moveCamera();
        level.step();
    }
    state.counters["drawn"] = level.renderer.stats().renderers;
    state.counters["culledByRenderer"] = level.renderer.stats().culled;
}

}  // namespace

BENCHMARK(cullingPass)->Name("Culling/Pass/5000Renderers")->Unit(benchmark::kMicrosecond);
BENCHMARK(frame)
    ->Name("Culling/Frame/5000Renderers")
    ->ArgName("culling")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);
