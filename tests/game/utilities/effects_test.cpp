/*
 * Exercises two effect components, one driving particle systems and one driving an animator, by
 * building effects in code and stepping time by hand. A test sets up the objects, starts playback
 * or a movement routine where it needs one, runs a known number of frames and reads back
 * particles, colours or the active state. The life time decides when an auto-hidden effect
 * switches itself off, so two tests pin down the frames around that moment. The movement tests
 * replace emission with hand-placed particles, so that the start of each flight is known.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/core/game_object.hpp"
#include "engine/particles/particle_system.hpp"
#include "game/utilities/components/cfx_animation_component.hpp"
#include "game/utilities/components/cfx_particle_component.hpp"
#include "tests/engine/core/engine_fixture.hpp"
#include "tests/game/game_process_state.hpp"

namespace Utilities::testing {
namespace {

using namespace Components;
using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;

class EffectsTest : public engine::test::EngineFixture {
protected:
    // A power of two, so sums of steps are exact in binary and frame counts turn into seconds
    // without drift: 32 frames are 2 s.
    static constexpr double kStep = 1.0 / 16.0;

    EffectsTest() : EngineFixture(&game::test::resetProcessState) {}

    struct SystemSpec {
        float lifetime;
        float duration;
        bool emits = true;
        bool loops = false;
    };
    // An effect object with one child system per spec, in order.
    CFX_ParticleComponent* effect(const std::vector<SystemSpec>& specs) {
        GameObject* root = GameObject::create("Sparks");
        for (const SystemSpec& s : specs) {
            GameObject* child = GameObject::create("System");
            child->transform().setParent(&root->transform(), false);
            auto* p = child->addComponent<ParticleSystem>();
            p->main.startLifetime = s.lifetime;
            p->main.duration = s.duration;
            p->main.looping = s.loops;
            // Nothing starts by itself, so the test decides when playback begins.
            p->main.playOnAwake = false;
            // Particle positions are then world positions and can be compared directly with a
            // target's.
            p->main.simulationSpace = engine::SimulationSpace::World;
            p->emission.enabled = s.emits;
        }
        return root->addComponent<CFX_ParticleComponent>();
    }
    // `n` still particles at x = 0, 1, 2, ... on the effect's first system.
    ParticleSystem* withParticles(CFX_ParticleComponent& fx, int n) {
        auto* p = fx.gameObject()->children()[0]->getComponent<ParticleSystem>();
        p->emission.enabled = false;  // only these
        std::vector<engine::Particle> ps(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            ps[i].position = {static_cast<float>(i), 0, 0};
            // A hundred seconds outlasts the longest flight tested here, so no particle dies on
            // the way.
            ps[i].startLifetime = ps[i].remainingLifetime = 100;
        }
        p->setParticles(ps);
        fx.mControllableParticle = p;
        return p;
    }
    // Returns copies, as many as there are live particles; a change to them reaches the system
    // only through setParticles.
    static std::vector<engine::Particle> particles(const ParticleSystem& p) {
        std::vector<engine::Particle> out(static_cast<std::size_t>(p.particleCount()));
        p.getParticles(out);
        return out;
    }
};

TEST_F(EffectsTest, TheNaturalLifeTimeIsTheLongestOfTheEmittingSystems) {
    // With one emitter the result is the larger of its life time and the duration: {2, 1.5} gives
    // 2. In the case with 8, the silent first system lends its duration and the emitter its life
    // time of 2, so 8 wins. With no emitter the value stays at 0.
    struct Case {
        const char* name;
        std::vector<SystemSpec> systems;
        float lifeTime;
        bool loops;
    } cases[] = {
        {"lifetime beats duration", {{2, 1.5f}}, 2, false},
        {"duration beats lifetime", {{1, 3}, {0.5f, 0.5f}}, 3, false},
        {"a silent system does not count", {{1, 1}, {9, 9, false}}, 1, false},
        // One emitter, so only the first duration counts, whichever system it belongs to.
        {"the first durations, in system order", {{1, 8, false}, {2, 1}}, 8, false},
        {"a looping emitter makes the effect loop", {{1, 1, true, true}}, 1, true},
        {"nothing emits: the life time stays", {{4, 4, false}}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFX_ParticleComponent* fx = effect(c.systems);
        EXPECT_FLOAT_EQ(fx->GetLifeTime(), c.lifeTime);
        EXPECT_EQ(fx->isLoop, c.loops);
        EXPECT_EQ(fx->GetParticleSystems().size(), c.systems.size());
        GameObject::destroy(fx->gameObject());
    }
}

TEST_F(EffectsTest, PlayedWithAutoHideTheEffectHidesAfterItsLifeTime) {
    // At 16 frames a second, 2 s and 5 s give the 32 and 80 frames; the custom 5 s replaces the
    // natural 2 s.
    struct Case {
        const char* name;
        bool autoHide;
        float custom;
        int hideAfterFrames;  // of 1/16 s; 0 for never
    } cases[] = {
        {"natural life time", true, 0, 32},
        {"a custom life time wins", true, 5, 80},
        {"without auto-hide it keeps running", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFX_ParticleComponent* fx = effect({{2, 1.5f}});
        int hidden = 0;
        fx->onHidden = [&hidden] { ++hidden; };
        fx->Play(c.autoHide, c.custom);
        auto* system = fx->gameObject()->children()[0]->getComponent<ParticleSystem>();
        EXPECT_TRUE(system->isPlaying());
        // An effect that must not hide is watched for about 200 frames, 12.5 s, far beyond its
        // life time of 2 s.
        const int limit = c.hideAfterFrames ? c.hideAfterFrames : 200;
        // Looks one frame before the limit and again one frame after it, so the hiding may fall on
        // either of two frames but not outside them.
        frames(limit - 1, kStep);
        EXPECT_EQ(hidden, 0);
        EXPECT_TRUE(fx->gameObject()->activeSelf());
        frames(2, kStep);
        EXPECT_EQ(hidden, c.hideAfterFrames ? 1 : 0);
        EXPECT_EQ(fx->gameObject()->activeSelf(), c.hideAfterFrames == 0);
        GameObject::destroy(fx->gameObject());
    }
}

TEST_F(EffectsTest, StopEndsEmissionClearEmptiesAndTheMainSystemScales) {
    CFX_ParticleComponent* fx = effect({{5, 5}, {5, 5}});
    fx->Play(false);
    // Only 0.625 s of play against particle lives of 5 s, so what was emitted is still alive when
    // Stop comes.
    frames(10, kStep);
    const auto systems = fx->GetParticleSystems();
    ASSERT_EQ(systems.size(), 2u);
    for (const auto& s : systems)
        EXPECT_GT(s->particleCount(), 0);
    fx->Stop();
    for (const auto& s : systems) {
        EXPECT_FALSE(s->isEmitting());
        EXPECT_FALSE(s->emission.enabled);
        EXPECT_GT(s->particleCount(), 0);  // the live ones play out
    }
    fx->Clear();
    for (const auto& s : systems)
        EXPECT_EQ(s->particleCount(), 0);
    fx->SetSortingOrder(7);
    for (const auto& r : fx->renderers)
        EXPECT_EQ(r->sortingOrder(), 7);
    // One renderer per system; without this count the loop above would also pass on an empty list.
    EXPECT_EQ(fx->renderers.size(), 2u);
    fx->Scale(2);
    // The scale goes to the main system's own object, and the main system is the first child
    // system.
    EXPECT_EQ(fx->mMain->gameObject()->transform().localScale(), (engine::Vector3{2, 2, 2}));
    EXPECT_EQ(fx->mMain.tryGet(), systems[0].tryGet());
}

TEST_F(EffectsTest, ColoursKeepOrTakeTheAlphaByTheirFlag) {
    CFX_ParticleComponent* fx = effect({{1, 1}, {1, 1}});
    auto system = [&](int i) {
        return fx->gameObject()->children()[i]->getComponent<ParticleSystem>();
    };
    system(0)->main.startColor = Color{1, 1, 1, 0.25f};
    system(1)->main.startColor = Color{1, 1, 1, 0.75f};
    // With the flag left out, each system keeps its own alpha and only red, green and blue change;
    // false takes the alpha passed in.
    fx->SetColor({1, 0, 0, 1});
    EXPECT_EQ(system(0)->main.startColor.color, (Color{1, 0, 0, 0.25f}));
    EXPECT_EQ(system(1)->main.startColor.color, (Color{1, 0, 0, 0.75f}));
    fx->SetColor({0, 1, 0, 0.5f}, false);
    EXPECT_EQ(system(0)->main.startColor.color, (Color{0, 1, 0, 0.5f}));

    // Here the flag works the other way round: left out, the passed alphas 0.1 and 0.9 are taken;
    // with false, they stay while the colours change.
    fx->SetColors({1, 0, 0, 0.1f}, {0, 0, 1, 0.9f});
    EXPECT_EQ(system(1)->main.startColor.colorMin, (Color{1, 0, 0, 0.1f}));
    EXPECT_EQ(system(1)->main.startColor.colorMax, (Color{0, 0, 1, 0.9f}));
    EXPECT_EQ(system(1)->main.startColor.mode, engine::MinMaxGradient::Mode::TwoColors);
    fx->SetColors({0, 1, 0, 1}, {1, 1, 0, 1}, false);
    EXPECT_EQ(system(1)->main.startColor.colorMin, (Color{0, 1, 0, 0.1f}));
    EXPECT_EQ(system(1)->main.startColor.colorMax, (Color{1, 1, 0, 0.9f}));

    // Keys go only to systems coloured by a gradient.
    system(0)->main.startColor = engine::Gradient::between(Color::white(), Color::white());
    // The middle one of three colours lands at time 0.5, and the last alpha at time 1, where the
    // gradient is fully transparent.
    fx->SetGradient({Color{1, 0, 0, 1}, Color{0, 1, 0, 1}, Color{0, 0, 1, 1}}, {1, 0.5f, 0});
    // A reference into the system's start colour, so it also shows what the second SetGradient
    // leaves behind.
    const engine::Gradient& g = system(0)->main.startColor.gradientMax;
    ASSERT_EQ(g.colorKeys().size(), 3u);
    EXPECT_FLOAT_EQ(g.colorKeys()[1].time, 0.5f);
    EXPECT_FLOAT_EQ(g.evaluate(1.0f).a, 0.0f);
    EXPECT_EQ(system(1)->main.startColor.mode, engine::MinMaxGradient::Mode::TwoColors);
    // A single colour is refused with a logged error, and the three keys set before survive.
    fx->SetGradient({Color{1, 0, 0, 1}}, {1});
    EXPECT_EQ(logs.errors("a gradient needs at least two colours"), 1);
    EXPECT_EQ(g.colorKeys().size(), 3u);
}

TEST_F(EffectsTest, ParticlesFlyTogetherToTheTarget) {
    // Both routines get the same half second, but the eased one starts a frame later, which the
    // frame counts below allow for.
    for (bool ease : {false, true}) {
        SCOPED_TRACE(ease ? "one frame later" : "at once");
        CFX_ParticleComponent* fx = effect({{100, 100}});
        ParticleSystem* p = withParticles(*fx, 3);
        GameObject* target = GameObject::create("Target");
        target->transform().setPosition({10, 4, 0});
        int finished = 0;
        fx->onFinishedMovement = [&finished] { ++finished; };
        fx->startRoutine(ease ? fx->IE_MoveEmitsEase(&target->transform(), 0.5f)
                              : fx->IE_MoveEmits(&target->transform(), 0.5f));
        frames(4, kStep);
        const auto mid = particles(*p);
        ASSERT_EQ(mid.size(), 3u);
        EXPECT_GT(mid[0].position.x, 0.0f);
        EXPECT_LT(mid[0].position.x, 10.0f);
        EXPECT_EQ(finished, 0);
        // Ten frames in all, 0.625 s, leave two to spare over the flight of 0.5 s.
        frames(6, kStep);
        EXPECT_EQ(finished, 1);
        for (const engine::Particle& q : particles(*p)) {
            EXPECT_NEAR(q.position.x, 10.0f, 1e-4f);
            EXPECT_NEAR(q.position.y, 4.0f, 1e-4f);
        }
        GameObject::destroy(fx->gameObject());
    }
}

TEST_F(EffectsTest, ParticlesFlyOneAfterAnother) {
    CFX_ParticleComponent* fx = effect({{100, 100}});
    ParticleSystem* p = withParticles(*fx, 4);
    GameObject* target = GameObject::create("Target");
    target->transform().setPosition({0, 8, 0});
    std::vector<double> arrivals;
    double finishedAt = -1;
    double now = 0;
    fx->onFinishedMovementSeparately = [&] { arrivals.push_back(now); };
    fx->onFinishedMovement = [&] { finishedAt = now; };
    fx->startRoutine(fx->IE_MoveEmitsSeparately(&target->transform(), 1.0f));
    EXPECT_TRUE(fx->Moving());
    for (int i = 0; i < 40; ++i) {
        // Moved on before the frame runs, so a callback inside the frame records the time at that
        // frame's end.
        now += kStep;
        frame(kStep);
        if (i == 4) {
            // At 0.3125 s: the first is under way, the second just off, the others waiting.
            const auto ps = particles(*p);
            EXPECT_GT(ps[0].position.y, ps[1].position.y);
            EXPECT_EQ(ps[2].position.y, 0.0f);
        }
    }
    // Started every 0.25 s, a second each: arrivals at 1, 1.25, 1.5, 1.75 s.
    ASSERT_EQ(arrivals.size(), 4u);
    // One frame of slack, since an arrival is only noticed when a frame runs; 1e-9 covers
    // rounding.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(arrivals[i], 1.0 + 0.25 * i, kStep + 1e-9);
    EXPECT_NEAR(finishedAt, 1.75, kStep + 1e-9);
    EXPECT_FALSE(fx->Moving());
    for (const engine::Particle& q : particles(*p)) {
        EXPECT_NEAR(q.position.y, 8.0f, 1e-4f);
        // What is left in the system rests on the target with an alpha of 0, so it cannot be seen.
        EXPECT_EQ(q.startColor.a, 0.0f);
    }
}

TEST_F(EffectsTest, NoLiveParticlesFinishTheFlightAtOnce) {
    CFX_ParticleComponent* fx = effect({{1, 1}});
    withParticles(*fx, 0);
    GameObject* target = GameObject::create("Target");
    int finished = 0, arrived = 0;
    fx->onFinishedMovement = [&finished] { ++finished; };
    fx->onFinishedMovementSeparately = [&arrived] { ++arrived; };
    fx->startRoutine(fx->IE_MoveEmits(&target->transform(), 1.0f));
    fx->startRoutine(fx->IE_MoveEmitsEase(&target->transform(), 1.0f));
    fx->startRoutine(fx->IE_MoveEmitsSeparately(&target->transform(), 1.0f));
    // No frame has run: each of the three routines made this call inside startRoutine. The
    // per-particle callback had no particle to report.
    EXPECT_EQ(finished, 3);
    EXPECT_EQ(arrived, 0);
    EXPECT_FALSE(fx->Moving());
}

TEST_F(EffectsTest, StopMovementHaltsTheLiveParticles) {
    CFX_ParticleComponent* fx = effect({{100, 100}});
    ParticleSystem* p = withParticles(*fx, 2);
    auto ps = particles(*p);
    for (auto& q : ps)
        q.velocity = {3, 1, 0};
    // The edited copies must be written back, or the system would have no speed to lose.
    p->setParticles(ps);
    fx->StopMovement();
    for (const engine::Particle& q : particles(*p))
        EXPECT_EQ(q.velocity, (engine::Vector3{0, 0, 0}));
}

// Two states with clips of different lengths, so the life time tells which one is current. Only a
// trigger of 2 leads from Pop to Burst, without a blend; another value, such as the 7 used below,
// stays in Pop.
constexpr const char* kController = R"({
  "parameters": [{"name": "trigger", "type": "int"}],
  "clips": {
    "Pop": {"length": 0.5, "curves": [{"property": "position.x", "keys": [[0, 0]]}]},
    "Burst": {"length": 1.25, "curves": [{"property": "position.x", "keys": [[0, 0]]}]}
  },
  "layers": [{"states": [{"name": "Pop", "clip": "Pop"}, {"name": "Burst", "clip": "Burst"}],
              "transitions": [{"from": "Pop", "to": "Burst", "duration": 0,
                               "conditions": [{"parameter": "trigger", "mode": "equals",
                                               "value": 2}]}]}]
})";

TEST_F(EffectsTest, AnAnimatedEffectPlaysByTriggerAndTimesOutOnItsStateLength) {
    GameObject* o = GameObject::create("Flash");
    auto* animator = o->addComponent<engine::Animator>();
    animator->setController(engine::AnimatorController::parse(kController, "flash.json"));
    auto* fx = o->addComponent<CFX_AnimationComponent>();
    // After this frame the animator is in Pop, so the life time reads 0.5. The component has found
    // the animator on its own object by then.
    frames(1, kStep);
    EXPECT_EQ(fx->animator.tryGet(), animator);
    EXPECT_FLOAT_EQ(fx->GetLifeTime(), 0.5f);

    // The value it already has changes nothing.
    animator->setInteger("trigger", 7);
    // The component's own value is still 0, so it writes nothing, and the 7 set directly on the
    // animator stays.
    fx->setTriggerValue(0);
    EXPECT_EQ(fx->GetCurrentTriggerValue(), 7);
    fx->setTriggerValue(2);
    EXPECT_EQ(fx->GetCurrentTriggerValue(), 2);
    EXPECT_EQ(fx->triggerValue(), 2);
    frames(1, kStep);
    EXPECT_FLOAT_EQ(fx->GetLifeTime(), 1.25f);

    int hidden = 0;
    fx->onHidden = [&hidden] { ++hidden; };
    // Playing rebinds the animator, which starts over in its first state: the play lasts as long
    // as that state.
    fx->Play(true);
    EXPECT_FLOAT_EQ(fx->CustomLifeTime(), 0.5f);
    // Seven frames are 0.4375 s, short of the 0.5 s; nine are 0.5625 s, past it.
    frames(7, kStep);
    EXPECT_TRUE(o->activeSelf());
    frames(2, kStep);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(hidden, 1);
    // Takes a trigger value first and shows the hidden object again. Without auto-hide no timer
    // runs, and Stop is what hides it.
    fx->Play(2, false);
    EXPECT_TRUE(o->activeSelf());
    EXPECT_FALSE(fx->Timing());
    fx->Stop();
    EXPECT_FALSE(o->activeSelf());
}

}  // namespace
}  // namespace Utilities::testing
