// One world stepped by Box2D alone and the same world through the engine's physics, in one run:
// the ratio is what our bookkeeping (transform sync, contact tracking, callbacks) costs.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cstdio>

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/util/clock.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// The engine's own fixed step, so both worlds advance by the same time.
constexpr float kStep = static_cast<float>(engine::Time::kFixedDeltaTime);
constexpr int kStackHeight = 10;

// Stacks of boxes, ten high, two metres apart, on a wide floor.
template <class Fn>
void layout(int bodies, Fn&& place) {
    // Fills one stack before starting the next. Body 23 is in stack 2 at level 3: x = 4, y = 0.5 +
    // 3 * 1.02 = 3.56. The boxes are 1 high, so 1.02 leaves a small gap and none start
    // overlapping.
    for (int i = 0; i < bodies; ++i) {
        float x = static_cast<float>(i / kStackHeight) * 2.0f;
        float y = 0.5f + static_cast<float>(i % kStackHeight) * 1.02f;
        place(x, y);
    }
}

void stepWorlds(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    // Wide enough for all stacks with room at both ends. For 30 bodies it is (3 + 2) * 2 = 10;
    // centred at x = 8 the floor runs from -2 to 18, under stacks at 0, 2 and 4.
    const float floorHalf = static_cast<float>(n / kStackHeight + 2) * 2.0f;

    b2World bare(b2Vec2(0.0f, -9.81f));
    // Awake bodies are the work we care about; sleeping ones cost Box2D next to nothing.
    bare.SetAllowSleeping(false);
    {
        b2BodyDef def;
        def.position.Set(floorHalf - 2.0f, -0.5f);
        b2PolygonShape floor;
        // SetAsBox takes half sizes. With the centre at y = -0.5 the top of the floor is at 0.
        floor.SetAsBox(floorHalf, 0.5f);
        bare.CreateBody(&def)->CreateFixture(&floor, 0.0f);
    }
    layout(n, [&](float x, float y) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(x, y);
        b2PolygonShape box;
        box.SetAsBox(0.5f, 0.5f);
        b2FixtureDef fd;
        fd.shape = &box;
        // The engine's boxes below keep their component defaults; the ratio compares like with
        // like only while these values agree with them.
        fd.density = 1.0f;
        fd.friction = 0.4f;
        // Box2D clones the shape, so the local one may go out of scope.
        bare.CreateBody(&def)->CreateFixture(&fd);
    });

    engine::ManualFrameClock clock;
    engine::Application::Options options;
    options.clock = &clock;
    engine::Application app(std::move(options));
    // Must match the bare world, or one side would rest while the other works.
    engine::PhysicsWorld::get().world().SetAllowSleeping(false);
    {
        engine::GameObject* floor = engine::GameObject::create("floor");
        floor->transform().setPosition({floorHalf - 2.0f, -0.5f, 0.0f});
        // Full size here, twice the half sizes given to Box2D above.
        floor->addComponent<engine::BoxCollider2D>()->setSize({floorHalf * 2.0f, 1.0f});
    }
    layout(n, [&](float x, float y) {
        engine::GameObject* o = engine::GameObject::create("box");
        o->transform().setPosition({x, y, 0.0f});
        o->addComponent<engine::BoxCollider2D>();
        o->addComponent<engine::Rigidbody2D>();
    });
    // Let both settle into resting stacks first.
    for (int i = 0; i < 60; ++i) {
        bare.Step(kStep, 8, 3);
        clock.advance(engine::Time::kFixedDeltaTime);
        app.tick();
    }

    // The benchmark's own timing covers both worlds together, so each side is summed separately.
    Clock::duration bareTime{}, wrappedTime{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        bare.Step(kStep, 8, 3);
        auto t1 = Clock::now();
        // Advancing by exactly one fixed step is what makes the tick run one physics step; the
        // clock call counts towards the wrapped time.
        clock.advance(engine::Time::kFixedDeltaTime);
        app.tick();  // one frame: exactly one physics step
        auto t2 = Clock::now();
        bareTime += t1 - t0;
        wrappedTime += t2 - t1;
    }
    const double iterations = static_cast<double>(state.iterations());
    const double bareUs = std::chrono::duration<double, std::micro>(bareTime).count() / iterations;
    const double wrappedUs =
        std::chrono::duration<double, std::micro>(wrappedTime).count() / iterations;
    state.counters["bare_us"] = bareUs;
    state.counters["wrapped_us"] = wrappedUs;
    state.counters["ratio"] = wrappedUs / bareUs;
    // Microseconds to nanoseconds, shared among the bodies: 600 us for 300 bodies is 2000 ns each.
    state.counters["wrapped_ns_per_body"] = wrappedUs * 1000.0 / n;
    std::printf("physics step, %d bodies: bare %.1f us, wrapped %.1f us, ratio %.3f\n", n, bareUs,
                wrappedUs, wrappedUs / bareUs);
}

// That is 3, 30 and 300 stacks, which shows whether the ratio holds as the world grows.
BENCHMARK(stepWorlds)->Arg(30)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
