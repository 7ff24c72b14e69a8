// A level-sized scene with 200 platforms, a third each moving (the kit's path platform), spinning
// and breaking: what one physics step costs and what one frame costs (the step with the
// platforms' updates, tweens and drawing lists), beside the same scene with every platform
// still and its body asleep.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/util/clock.hpp"
#include "game/data/game_layers.hpp"
#include "game/objects/broken_platform.hpp"
#include "game/objects/platform_prefabs.hpp"
#include "game/objects/spinning_platform.hpp"
#include "kit/platforms/path_moving_platform.hpp"

namespace {

using Clock = std::chrono::steady_clock;
// The i % 3 split gives 67 movers, 67 spinners and 66 breaking planks.
constexpr int kPlatforms = 200;
constexpr float kStep = static_cast<float>(engine::Time::kFixedDeltaTime);

// The object stays inactive until it is placed and built, so its components first become active
// with their position and set-up complete.
engine::GameObject* built(const char* name, engine::Vector2 at,
                          void (*build)(engine::GameObject&)) {
    engine::GameObject* o = engine::GameObject::create(name);
    o->setActive(false);
    o->transform().setPosition(engine::Vector3(at));
    build(*o);
    o->setActive(true);
    return o;
}

// state.range(0): 1 with the platforms at work, 0 with them still and asleep.
void BM_PlatformLevel(benchmark::State& state) {
    const bool working = state.range(0) != 0;
    // The application keeps a pointer to this clock, so the clock is declared first and destroyed
    // last.
    engine::ManualFrameClock clock;
    engine::Application::Options options;
    options.clock = &clock;
    engine::Application app(std::move(options));
    game::GameLayers::defineAll();
    // A floor the length of a level, 2 units a platform.
    constexpr float kLength = kPlatforms * 2.0f;
    // The floor is 400 units long and centred at 200, so it spans x from 0 to 400. Its box is 1
    // high and centred at -0.5, which puts the top at y = 0.
    engine::GameObject* floor = engine::GameObject::create("Floor");
    floor->setLayer(game::GameLayers::kPlatforms);
    floor->transform().setPosition({kLength * 0.5f, -0.5f, 0.0f});
    floor->addComponent<engine::BoxCollider2D>()->setSize({kLength, 1.0f});

    std::vector<game::BrokenPlatform*> breaking;
    std::vector<engine::Rigidbody2D*> bodies;
    for (int i = 0; i < kPlatforms; ++i) {
        // Platforms stand 2 units apart at four heights from 3 to 6: i = 5 lands at (11, 4), and
        // the last, i = 199, at x = 399, still above the floor.
        const engine::Vector2 at{1.0f + 2.0f * static_cast<float>(i),
                                 3.0f + static_cast<float>(i % 4)};
        switch (i % 3) {
            case 0: {
                engine::GameObject* o = engine::GameObject::create("Mover");
                o->setLayer(game::GameLayers::kMovingPlatforms);
                o->transform().setPosition(engine::Vector3(at));
                o->addComponent<engine::BoxCollider2D>()->setSize({1.5f, 0.3f});
                auto* path = o->addComponent<kit::PathMovingPlatform>();
                path->setPathPoints({{0.0f, 0.0f}, {0.0f, 2.0f}});
                // The still scene keeps the same components and only zeroes the speed, so both
                // runs compare equal object counts.
                path->setMovementSpeed(working ? 2.0f : 0.0f);
                path->setMoveOnStart(working);
                bodies.push_back(o->getComponent<engine::Rigidbody2D>());
                break;
            }
            case 1: {
                engine::GameObject* o =
                    built("Spinner", at, &game::PlatformPrefabs::BuildSpinningPlatform);
                o->getComponent<game::SpinningPlatform>()->speed = working ? 0.5f : 0.0f;
                bodies.push_back(o->getComponent<engine::Rigidbody2D>());
                break;
            }
            default: {
                engine::GameObject* o =
                    built("Breaking", at, &game::PlatformPrefabs::BuildBrokenPlatform);
                auto* b = o->getComponent<game::BrokenPlatform>();
                b->breakDelay = 0.3f;
                b->respawnDelay = 0.5f;
                // Planks are kept apart from bodies because the measured loop has to call
                // BreakPlatform on them.
                breaking.push_back(b);
            }
        }
    }
    // Advancing by exactly the fixed step keeps frames and physics steps one to one; another
    // length would make some frames run no step or several, and blur frame_us.
    auto frame = [&] {
        clock.advance(engine::Time::kFixedDeltaTime);
        app.tick();  // exactly one physics step
    };
    for (int i = 0; i < 20; ++i)
        frame();
    // Sleep is forced after the settling frames, so that the measured loop starts with these
    // bodies at rest.
    if (!working) {
        for (engine::Rigidbody2D* b : bodies)
            b->sleep();
    }

    Clock::duration stepTime{}, frameTime{};
    engine::PhysicsWorld& world = engine::PhysicsWorld::get();
    // Each pass runs physics twice, once by the direct step and once inside frame(). The library's
    // own time per iteration therefore covers both, and the BreakPlatform calls too, while step_us
    // and frame_us separate the two parts.
    for (auto _ : state) {
        if (working) {
            // Each breaking plank breaks again as soon as it is whole.
            for (game::BrokenPlatform* b : breaking)
                b->BreakPlatform();
        }
        // The clock is read after the planks are triggered, so that loop counts towards neither
        // figure.
        const auto t0 = Clock::now();
        world.step(kStep);
        const auto t1 = Clock::now();
        frame();
        const auto t2 = Clock::now();
        stepTime += t1 - t0;
        frameTime += t2 - t1;
    }
    // The totals become means per pass: 50 ms of stepTime over 1000 iterations gives 50 us.
    const double n = static_cast<double>(state.iterations());
    const double stepUs = std::chrono::duration<double, std::micro>(stepTime).count() / n;
    const double frameUs = std::chrono::duration<double, std::micro>(frameTime).count() / n;
    state.counters["step_us"] = stepUs;
    state.counters["frame_us"] = frameUs;
    // The library may call this function several times while it looks for a suitable iteration
    // count, so a line can appear more than once for the same setting.
    std::printf("%d platforms %s: physics step %.1f us, frame %.1f us\n", kPlatforms,
                working ? "at work" : "asleep", stepUs, frameUs);
}

}  // namespace

BENCHMARK(BM_PlatformLevel)->ArgName("working")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
