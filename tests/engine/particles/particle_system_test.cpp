/*
 * Runs particle systems in fixed steps of an eighth of a second and checks how many particles
 * live, where they are and what is drawn. A test configures a system while its object is off, lets
 * activation start it, advances it with steps or simulate, and then reads particles() for the
 * simulated state or vertices() for the drawn one. Particles live 100 seconds and have no speed
 * unless a test changes that, so counts can be worked out by hand. Loops over cases destroy their
 * object at the end of a pass, because stepping advances whatever systems still exist.
 */
#include "engine/particles/particle_system.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/time.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/util/random.hpp"
#include "tests/engine/particles/particle_fixture.hpp"

namespace engine::test {
namespace {

using Configure = std::function<void(ParticleSystem&)>;

// `what` names the case in the failure text, because these checks run inside loops where the line
// alone does not tell which pass failed.
void expectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Builds a burst and leaves its probability at the default. A `cycles` of 0 repeats without end,
// and the default interval of 0.25 seconds is two steps.
ParticleBurst burst(float time, float count, int cycles = 1, float interval = 0.25f) {
    ParticleBurst b;
    b.time = time;
    b.count = count;
    b.cycles = cycles;
    b.interval = interval;
    return b;
}

class ParticleSystemTest : public ParticleFixture {};

TEST_F(ParticleSystemTest, EmissionCounts) {
    // `expected` is the live count after `frames` steps. At 8 per second a step yields exactly one
    // particle, and at 2 per second it yields a quarter, so seven steps reach 1.75 and only one
    // whole particle is out.
    struct Case {
        const char* name;
        Configure setup;
        int frames;
        int expected;
        float moveXPerFrame = 0.0f;
    };
    const Case cases[] = {
        {"rate over time", [](ParticleSystem& p) { p.emission.rateOverTime = 8.0f; }, 8, 8},
        {"a fractional rate carries over between frames",
         [](ParticleSystem& p) { p.emission.rateOverTime = 2.0f; }, 7, 1},
        {"start delay holds emission back",
         [](ParticleSystem& p) {
             p.emission.rateOverTime = 8.0f;
             // The delay takes up four of the eight steps, and the other four emit one particle
             // each.
             p.main.startDelay = 0.5f;
         },
         8, 4},
        {"a system that does not loop stops emitting at its duration",
         [](ParticleSystem& p) {
             p.emission.rateOverTime = 8.0f;
             // The duration covers eight steps, so the remaining sixteen of the 24 must add
             // nothing.
             p.main.duration = 1.0f;
             p.main.looping = false;
         },
         24, 8},
        {"a burst at the start",
         [](ParticleSystem& p) { p.emission.bursts = {burst(0.0f, 30.0f)}; }, 1, 30},
        {"burst cycles at their interval",
         [](ParticleSystem& p) { p.emission.bursts = {burst(0.0f, 5.0f, 3, 0.25f)}; }, 8, 15},
        {"a burst with endless cycles repeats for the loop only",
         [](ParticleSystem& p) {
             // Within one second the cycles fall at 0, 0.25, 0.5 and 0.75, four times two
             // particles. One at 1.0 would belong to a next loop, which this system does not have.
             p.main.duration = 1.0f;
             p.main.looping = false;
             p.emission.bursts = {burst(0.0f, 2.0f, 0, 0.25f)};
         },
         16, 8},
        {"bursts fire again each loop",
         [](ParticleSystem& p) {
             // Twenty steps are 2.5 seconds, so loops begin at 0, 1 and 2 and ten particles come
             // out each time.
             p.main.duration = 1.0f;
             p.emission.bursts = {burst(0.0f, 10.0f)};
         },
         20, 30},
        {"a burst later in the loop waits for its time",
         [](ParticleSystem& p) { p.emission.bursts = {burst(0.5f, 3.0f)}; }, 4, 0},
        {"a burst with no chance never fires",
         [](ParticleSystem& p) {
             p.emission.bursts = {burst(0.0f, 30.0f)};
             p.emission.bursts[0].probability = 0.0f;
         },
         4, 0},
        {"max particles caps the rate",
         [](ParticleSystem& p) {
             // Each step would emit eight, so the third one reaches the cap partway and emits only
             // four.
             p.emission.rateOverTime = 64.0f;
             p.main.maxParticles = 20;
         },
         8, 20},
        {"max particles caps a burst",
         [](ParticleSystem& p) {
             p.emission.bursts = {burst(0.0f, 30.0f)};
             p.main.maxParticles = 10;
         },
         1, 10},
        {"a disabled emission module emits nothing",
         [](ParticleSystem& p) {
             p.emission.rateOverTime = 8.0f;
             p.emission.bursts = {burst(0.0f, 30.0f)};
             // The module's switch silences the rate and the burst together.
             p.emission.enabled = false;
         },
         8, 0},
        {"rate over distance follows the system's movement",
         [](ParticleSystem& p) { p.emission.rateOverDistance = 3.0f; }, 4, 6, 0.5f},
        {"rate over distance emits nothing standing still",
         [](ParticleSystem& p) { p.emission.rateOverDistance = 3.0f; }, 4, 0},
        {"emit on a system that is not playing",
         [](ParticleSystem& p) {
             // The seven particles come from the direct call, made while the object is still off.
             // They survive activation, and the rate adds none because the system is not playing.
             p.main.playOnAwake = false;
             p.emission.rateOverTime = 8.0f;
             p.emit(7);
         },
         4, 7},
        {"emit respects max particles",
         [](ParticleSystem& p) {
             // The cap must be set before the call, since emit applies it at once.
             p.main.maxParticles = 5;
             p.emit(7);
         },
         1, 5},
        // Counts far past an int, as content may give them: capped, never an overflowing cast.
        {"a burst of 2.4e12 particles",
         [](ParticleSystem& p) {
             p.emission.bursts = {burst(0.0f, 2.4e12f)};
             p.main.maxParticles = 50;
         },
         1, 50},
        {"a burst of a float's largest count",
         [](ParticleSystem& p) {
             p.emission.bursts = {burst(0.0f, 3.0e38f)};
             p.main.maxParticles = 40;
         },
         2, 40},
        {"a rate of 1e30 per second",
         [](ParticleSystem& p) {
             // One step of this rate asks for about 1.25e29 particles, so the amount has to be
             // limited before it becomes an integer, and the fraction carried between frames must
             // not upset later steps.
             p.emission.rateOverTime = 1e30f;
             p.main.maxParticles = 30;
         },
         3, 30},
        {"a rate over distance of 3e38",
         [](ParticleSystem& p) {
             // The object moves two units in each step, and 3e38 times two is already beyond the
             // range of a float, so the product is infinite.
             p.emission.rateOverDistance = 3e38f;
             p.main.maxParticles = 25;
         },
         3, 25, 2.0f},
        {"max particles set in code past the limit",
         [](ParticleSystem& p) {
             p.emission.bursts = {burst(0.0f, 1e9f)};
             // Assigning the member directly skips the range check made on JSON values, so the
             // system has to apply the limit itself when it emits.
             p.main.maxParticles = 2000000000;
         },
         1, MainModule::kMaxParticles},
        {"a burst time set in code far before the loop",
         [](ParticleSystem& p) { p.emission.bursts = {burst(-1e30f, 1.0f, 0, 1e-4f)}; }, 1, 1000},
    };
    // The last row of the table asks for cycles 0.0001 seconds apart from a start far in the past.
    // One step has room for 1250 of them, yet 1000 are expected, so the number fired is bounded
    // and the long gap before the loop is not walked through.
    for (const Case& c : cases) {
        ParticleSystem* ps = makeSystem(c.setup);
        for (int i = 0; i < c.frames; ++i) {
            // The move comes before the step so that the step sees it. With three particles per
            // unit and half a unit in each of four steps, two units give six particles.
            ps->transform().translate({c.moveXPerFrame, 0.0f, 0.0f});
            steps(1);
        }
        EXPECT_EQ(ps->particleCount(), c.expected) << c.name;
        GameObject::destroy(ps->gameObject());
    }
}

TEST_F(ParticleSystemTest, AStepLongerThanALoopFiresEveryLoopsBursts) {
    ParticleSystem* ps = makeSystem([](ParticleSystem& p) {
        p.main.duration = 0.5f;
        p.emission.bursts = {burst(0.0f, 4.0f)};
    });
    // Two seconds hold four loops of half a second, each with four particles. The end of the step
    // is not included: a burst at exactly 2.0 would make the count 20.
    ps->simulate(2.0f);
    EXPECT_EQ(ps->particleCount(), 16);
}

TEST_F(ParticleSystemTest, RateOverDistanceSpreadsWorldParticlesAlongThePath) {
    ParticleSystem* ps = makeSystem([](ParticleSystem& p) {
        p.main.simulationSpace = SimulationSpace::World;
        p.emission.rateOverDistance = 2.0f;
    });
    // The system was activated at the origin, so this jump is one path of two units. Two particles
    // per unit makes four, half a unit apart.
    ps->transform().setPosition({2.0f, 0.0f, 0.0f});
    steps(1);
    ASSERT_EQ(ps->particleCount(), 4);
    std::vector<float> xs;
    for (const Particle& p : ps->particles())
        xs.push_back(p.position.x);
    // Exact comparison works because halves have an exact float form. The first particle sits one
    // spacing past the old position, and the last one sits on the new position.
    EXPECT_EQ(xs, (std::vector<float>{0.5f, 1.0f, 1.5f, 2.0f}));
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetime) {
    ParticleSystem* ps = makeSystem([](ParticleSystem& p) {
        p.main.playOnAwake = false;
        p.main.startLifetime = 1.0f;
    });
    ps->emit(3);
    // Seven steps are 0.875 seconds of a one-second life, which leaves exactly 0.125. The eighth
    // step brings that to zero, and a particle at zero is removed in the same step.
    steps(7);
    EXPECT_EQ(ps->particleCount(), 3);
    EXPECT_FLOAT_EQ(ps->particles()[0].remainingLifetime, 0.125f);
    EXPECT_FLOAT_EQ(ps->particles()[0].startLifetime, 1.0f);
    steps(1);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, StartLifetimeBetweenTwoConstantsStaysInRange) {
    ParticleSystem* ps = makeSystem([](ParticleSystem& p) {
        p.main.startLifetime = MinMaxCurve::between(1.5f, 3.0f);
        p.emission.bursts = {burst(0.0f, 200.0f)};
    });
    steps(1);
    // Both start outside the range on the wrong side. With no particles the spread would be -10,
    // so an empty system fails the last check instead of passing unnoticed.
    float lo = 10.0f;
    float hi = 0.0f;
    for (const Particle& p : ps->particles()) {
        lo = std::min(lo, p.startLifetime);
        hi = std::max(hi, p.startLifetime);
    }
    EXPECT_GE(lo, 1.5f);
    EXPECT_LE(hi, 3.0f);
    // The range is 1.5 wide, so 200 random values that cover less than 1.0 of it would point to a
    // poor spread.
    EXPECT_GT(hi - lo, 1.0f) << "values should spread over the range";
}

TEST_F(ParticleSystemTest, StopLetsParticlesFinishAndStopAndClearRemovesThem) {
    for (bool clear : {false, true}) {
        ParticleSystem* ps = makeSystem([](ParticleSystem& p) {
            p.main.startLifetime = 0.5f;
            p.emission.rateOverTime = 8.0f;
        });
        steps(2);
        ASSERT_TRUE(ps->isPlaying());
        ASSERT_TRUE(ps->isEmitting());
        const int live = ps->particleCount();
        ASSERT_GT(live, 0);
        if (clear) {
            ps->stopAndClear();
        } else {
            ps->stop();
        }
        // An explicit stop ends the playing state at once, even with particles still alive.
        // isStopped is stricter and also needs the last particle to be gone, which is why it
        // equals `clear` here.
        EXPECT_FALSE(ps->isPlaying());
        EXPECT_FALSE(ps->isEmitting());
        EXPECT_EQ(ps->particleCount(), clear ? 0 : live);
        EXPECT_EQ(ps->isStopped(), clear);
        // Four steps are half a second, the full lifetime, so even the youngest particle is gone
        // unless something was emitted after the stop.
        steps(4);
        EXPECT_EQ(ps->particleCount(), 0) << "no new particles after stop";
        EXPECT_TRUE(ps->isStopped());
        GameObject::destroy(ps->gameObject());
    }
}

TEST_F(ParticleSystemTest, PlayAfterStopRestartsTheBurst) {
    ParticleSystem* ps = makeSystem([](ParticleSystem& p) {
        p.main.looping = false;
        p.main.duration = 1.0f;
        p.emission.bursts = {burst(0.0f, 5.0f)};
    });
    steps(2);
    ASSERT_EQ(ps->particleCount(), 5);
    ps->stop();
    // Playing again starts the clock from the beginning, so the burst at time 0 fires once more.
    // The first five are still alive, and together they make ten.
    ps->play();
    EXPECT_TRUE(ps->isPlaying());
    steps(1);
    EXPECT_EQ(ps->particleCount(), 10);
}

TEST_F(ParticleSystemTest, ASystemThatDoesNotLoopPlaysUntilItsLastParticleDies) {
    ParticleSystem* ps = makeSystem([](ParticleSystem& p) {
        p.main.looping = false;
        p.main.duration = 1.0f;
        p.main.startLifetime = 0.5f;
        p.emission.rateOverTime = 8.0f;
    });
    steps(8);
    // Emission ends with the duration, after eight steps. Unlike an explicit stop, this leaves
    // isPlaying true until the last particle dies, half a second later.
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying()) << "particles still alive";
    EXPECT_GT(ps->particleCount(), 0);
    steps(4);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, StopActionRunsOnceThePlayedSystemIsDone) {
    struct Case {
        ParticleStopAction action;
        bool objectAlive;
        bool objectActive;
    };
    const Case cases[] = {
        {ParticleStopAction::None, true, true},
        {ParticleStopAction::Disable, true, false},
        {ParticleStopAction::Destroy, false, false},
    };
    for (const Case& c : cases) {
        ParticleSystem* ps = makeSystem([&](ParticleSystem& p) {
            p.main.looping = false;
            p.main.duration = 0.25f;
            p.main.startLifetime = 0.5f;
            p.main.stopAction = c.action;
            p.emission.bursts = {burst(0.0f, 3.0f)};
        });
        // Tells whether the object still exists: it turns false once the object is destroyed. In
        // the Destroy case `ps` dangles by then, so everything after the steps goes through this
        // reference.
        Ref<GameObject> object(ps->gameObject());
        // After half a second the burst's particles have not all finished, so the action must not
        // have run, although the duration of 0.25 seconds is long over. Two more steps take the
        // system past its end.
        steps(4);
        ASSERT_TRUE(object) << "still playing its particles";
        EXPECT_TRUE(object->activeSelf());
        steps(2);
        EXPECT_EQ(static_cast<bool>(object), c.objectAlive);
        if (object) {
            EXPECT_EQ(object->activeSelf(), c.objectActive);
            // Cleans up after None and Disable; under Destroy the system has already removed its
            // object.
            GameObject::destroy(object.get());
        }
    }
}

TEST_F(ParticleSystemTest, PauseFreezesParticlesUntilPlay) {
    ParticleSystem* ps = makeSystem([](ParticleSystem& p) {
        p.main.startLifetime = 1.0f;
        p.main.startSpeed = 1.0f;
        p.emission.rateOverTime = 8.0f;
    });
    steps(2);
    ps->pause();
    EXPECT_TRUE(ps->isPaused());
    EXPECT_FALSE(ps->isPlaying());
    // Copied, because particles() shows the live state and would otherwise be compared with
    // itself.
    std::vector<Particle> before(ps->particles().begin(), ps->particles().end());
    steps(4);
    ASSERT_EQ(ps->particleCount(), static_cast<int>(before.size()));
    EXPECT_EQ(ps->particles()[0].remainingLifetime, before[0].remainingLifetime);
    EXPECT_EQ(ps->particles()[0].position, before[0].position);
    ps->play();
    EXPECT_TRUE(ps->isPlaying());
    steps(1);
    // One step adds one particle, so the paused time was not saved up and emitted late. None has
    // died either: only three unpaused steps have run out of a lifetime of eight.
    EXPECT_EQ(ps->particleCount(), static_cast<int>(before.size()) + 1);
}

TEST_F(ParticleSystemTest, ClearRemovesParticlesAndKeepsPlaying) {
    ParticleSystem* ps = makeSystem([](ParticleSystem& p) { p.emission.rateOverTime = 8.0f; });
    steps(3);
    ps->clear();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying());
    steps(1);
    // A single new particle shows that emission went on at its usual pace and did not refill what
    // was cleared.
    EXPECT_EQ(ps->particleCount(), 1);
}

TEST_F(ParticleSystemTest, TimeScaleZeroFreezesAllButUnscaledSystems) {
    for (bool unscaled : {false, true}) {
        ParticleSystem* ps = makeSystem([&](ParticleSystem& p) {
            p.main.useUnscaledTime = unscaled;
            p.main.startSpeed = 1.0f;
            p.emission.rateOverTime = 8.0f;
        });
        steps(1);
        ASSERT_EQ(ps->particleCount(), 1);
        const Vector3 start = ps->particles()[0].position;
        // The scale is global and applies to the systems of both passes, so it is set back to 1
        // before the next pass makes its system.
        Time::setTimeScale(0.0f);
        steps(4);
        // Four steps at one particle each bring the unscaled system from one to five. The scaled
        // one gets no time at all, so its particle does not move either.
        EXPECT_EQ(ps->particleCount(), unscaled ? 5 : 1) << "unscaled " << unscaled;
        EXPECT_EQ(ps->particles()[0].position == start, !unscaled) << "unscaled " << unscaled;
        Time::setTimeScale(1.0f);
        GameObject::destroy(ps->gameObject());
    }
}

TEST_F(ParticleSystemTest, LocalParticlesFollowTheTransformAndWorldOnesStay) {
    for (SimulationSpace space : {SimulationSpace::Local, SimulationSpace::World}) {
        ParticleSystem* ps = makeSystem([&](ParticleSystem& p) {
            p.main.simulationSpace = space;
            p.main.playOnAwake = false;
        });
        // The object is placed first because emit uses the transform as it is at that moment. The
        // second move then separates the spaces: a local particle stays at its local origin and is
        // drawn at (6, 2, 0), a world particle keeps (1, 2, 0).
        ps->transform().setPosition({1.0f, 2.0f, 0.0f});
        ps->emit(1);
        ps->transform().setPosition({6.0f, 2.0f, 0.0f});
        steps(1);
        const bool local = space == SimulationSpace::Local;
        const std::string what = local ? "local" : "world";
        expectNear(ps->particles()[0].position, local ? Vector3{} : Vector3{1.0f, 2.0f, 0.0f},
                   what + " simulation position");
        // Vertices are in world space in both modes, so for a local system the transform has to be
        // applied while they are built.
        expectNear(ps->vertices()[0].position,
                   local ? Vector3{6.0f, 2.0f, 0.0f} : Vector3{1.0f, 2.0f, 0.0f},
                   what + " drawn position");
        GameObject::destroy(ps->gameObject());
    }
}

TEST_F(ParticleSystemTest, GravityModifierAppliesToLiveParticles) {
    ParticleSystem::setGravity({0.0f, -8.0f, 0.0f});
    ParticleSystem* ps = makeSystem([](ParticleSystem& p) {
        p.main.playOnAwake = false;
        p.main.gravityModifier = 0.5f;
    });
    ps->emit(1);
    steps(8);
    // Half of a pull of 8 is 4 per second squared, and eight steps are one second, so the speed
    // reaches 4 downwards.
    EXPECT_NEAR(ps->particles()[0].velocity.y, -4.0f, 1e-4f);
    // Changed on the running system: the modifier is read as the simulation goes on, not fixed at
    // birth. Speed already gained is kept.
    ps->main.gravityModifier = 0.0f;
    steps(8);
    EXPECT_NEAR(ps->particles()[0].velocity.y, -4.0f, 1e-4f) << "gravity off stops speeding up";
}

TEST_F(ParticleSystemTest, DampingSlowsParticles) {
    struct Case {
        const char* name;
        Configure setup;
        float expectedSpeed;
    };
    const Case cases[] = {
        {"a speed limit with full dampening clamps at once",
         [](ParticleSystem& p) {
             p.limitVelocity.limit = 1.5f;
             p.limitVelocity.dampen = 1.0f;
         },
         1.5f},
        {"no dampening leaves the speed",
         [](ParticleSystem& p) {
             p.limitVelocity.limit = 1.5f;
             p.limitVelocity.dampen = 0.0f;
         },
         4.0f},
        {"drag takes its share per second",
         [](ParticleSystem& p) {
             // With the limit off, only drag acts. The result has to follow exp(-drag * time),
             // about 1.4715 after one second. Taking a plain eighth of the speed away in each step
             // would end at 1.374, well outside the tolerance.
             p.limitVelocity.limitSpeed = false;
             p.limitVelocity.drag = 1.0f;
         },
         4.0f * std::exp(-1.0f)},
    };
    for (const Case& c : cases) {
        ParticleSystem* ps = makeSystem([&](ParticleSystem& p) {
            p.main.playOnAwake = false;
            p.main.startSpeed = 4.0f;
            // Set before c.setup, so a row needs to state only what it changes.
            p.limitVelocity.enabled = true;
            c.setup(p);
        });
        ps->emit(1);
        steps(8);
        EXPECT_NEAR(ps->particles()[0].velocity.magnitude(), c.expectedSpeed, 1e-3f) << c.name;
        GameObject::destroy(ps->gameObject());
    }
}

TEST_F(ParticleSystemTest, NegativeScaleMirrorsTheEmission) {
    // Up turned by -90 degrees about Z points along +x. The direction must have a clear x part, or
    // a mirrored x would not show, and the assertion below makes sure of that.
    const Vector3 along = Quaternion::euler(0.0f, 0.0f, -90.0f) * Vector3::up();
    ASSERT_GT(std::fabs(along.x), 0.9f);
    for (SimulationSpace space : {SimulationSpace::Local, SimulationSpace::World}) {
        for (float sx : {1.0f, -1.0f}) {
            ParticleSystem* ps = makeSystem([&](ParticleSystem& p) {
                p.main.simulationSpace = space;
                p.main.playOnAwake = false;
                p.main.startSpeed = 2.0f;
                p.shape.enabled = true;
                p.shape.type = ParticleShape::Edge;
                // An edge without length emits from a single point, so only the direction is under
                // test.
                p.shape.radius = 0.0f;
                p.shape.rotation = {0.0f, 0.0f, -90.0f};
                p.main.startRotation = 30.0f;
            });
            ps->transform().setLocalScale({sx, 1.0f, 1.0f});
            ps->emit(1);
            const std::string what = fmt::format("space {} scale {}", static_cast<int>(space), sx);
            // Under a scale of -1 the velocity goes from (2, 0) to (-2, 0). The drawn rotation
            // changes sign as well, since a mirrored picture turns the other way. Both hold in
            // either simulation space.
            expectNear(ps->vertices()[0].velocity, {2.0f * along.x * sx, 2.0f * along.y, 0.0f},
                       what);
            EXPECT_NEAR(ps->vertices()[0].rotation, 30.0f * sx, 1e-4f) << what;
            GameObject::destroy(ps->gameObject());
        }
    }
}

TEST_F(ParticleSystemTest, ScalingModeDecidesWhatFollowsTheScale) {
    // The parent's scale is 0.5 and the system's own is 4, so together they give 2. Hierarchy uses
    // that product for size and shape, Local uses 4 for both, and Shape uses the product for
    // positions only and leaves the size at 1.
    struct Case {
        ParticleScaling mode;
        float drawnSize;
        float shapeReach;
    };
    const Case cases[] = {
        {ParticleScaling::Hierarchy, 2.0f, 2.0f},
        {ParticleScaling::Local, 4.0f, 4.0f},  // only its own scale, not the parent's
        {ParticleScaling::Shape, 1.0f, 2.0f},
    };
    for (const Case& c : cases) {
        GameObject* parent = GameObject::create("parent");
        parent->transform().setLocalScale({0.5f, 0.5f, 1.0f});
        ParticleSystem* ps = makeSystem([&](ParticleSystem& p) {
            p.main.playOnAwake = false;
            p.main.scalingMode = c.mode;
            p.shape.enabled = true;
            p.shape.type = ParticleShape::Cone;
            p.shape.radius = 1.0f;
            p.shape.radiusThickness = 0.0f;  // the rim: x is exactly +-radius
        });
        ps->transform().setParent(&parent->transform(), false);
        ps->transform().setLocalScale({4.0f, 4.0f, 1.0f});
        ps->emit(1);
        const ParticleVertex v = ps->vertices()[0];
        // Indexed by the enum's integer value, so the names must follow the order of the
        // enumerators.
        const char* name[] = {"hierarchy", "local", "shape"};
        EXPECT_NEAR(v.size.x, c.drawnSize, 1e-4f) << name[static_cast<int>(c.mode)];
        EXPECT_NEAR(std::fabs(v.position.x), c.shapeReach, 1e-4f) << name[static_cast<int>(c.mode)];
        GameObject::destroy(parent);
    }
}

TEST_F(ParticleSystemTest, ShapesKeepParticlesInsideThem) {
    struct Case {
        const char* name;
        ParticleShape type;
        // Judges a particle as it was born, because no step runs after emit. With a start speed of
        // 1 the velocity is also the direction.
        std::function<bool(const Particle&)> inside;
    };
    const Case cases[] = {
        {"cone base", ParticleShape::Cone,
         [](const Particle& p) {
             return std::fabs(p.position.x) <= 2.0f && p.position.y == 0.0f &&
                    p.velocity.y > 0.0f && std::fabs(p.velocity.x) <= std::sin(0.5f) + 1e-5f;
         }},
        {"box", ParticleShape::Box,
         [](const Particle& p) {
             return std::fabs(p.position.x) <= 1.5f && std::fabs(p.position.y) <= 0.5f &&
                    p.velocity == Vector3(0.0f, 1.0f, 0.0f);
         }},
        {"circle", ParticleShape::Circle,
         [](const Particle& p) {
             // Thickness is counted inwards from the rim: 0.75 of a radius of 2 leaves a hole of
             // radius 0.5. The direction must point away from the centre, so its dot product with
             // the unit position is close to 1.
             const float r = p.position.magnitude();
             const Vector3 out = p.position.normalized();
             return r <= 2.0f + 1e-5f && r >= 0.5f - 1e-5f &&
                    Vector3::dot(out, p.velocity) > 0.999f;
         }},
        {"edge", ParticleShape::Edge,
         [](const Particle& p) {
             return std::fabs(p.position.x) <= 2.0f && p.position.y == 0.0f &&
                    p.velocity == Vector3(0.0f, 1.0f, 0.0f);
         }},
    };
    for (const Case& c : cases) {
        ParticleSystem* ps = makeSystem([&](ParticleSystem& p) {
            p.main.playOnAwake = false;
            p.main.startSpeed = 1.0f;
            p.shape.enabled = true;
            p.shape.type = c.type;
            p.shape.radius = 2.0f;
            p.shape.radiusThickness = 0.75f;  // circle: the outer three quarters
            // The angle is given in degrees. This is 0.5 radians, about 28.65 degrees, so that the
            // cone's predicate can compare the sideways speed with sin(0.5).
            p.shape.angle = 0.5f * 180.0f / 3.14159265f;
            p.shape.boxSize = {3.0f, 1.0f, 0.0f};
        });
        ps->emit(300);
        // Counted rather than checked one by one, so that a broken shape gives one failure instead
        // of up to 300.
        int outside = 0;
        for (const Particle& p : ps->particles())
            outside += c.inside(p) ? 0 : 1;
        EXPECT_EQ(outside, 0) << c.name;
        GameObject::destroy(ps->gameObject());
    }
}

TEST_F(ParticleSystemTest, PerAxisStartSize) {
    ParticleSystem* ps = makeSystem([](ParticleSystem& p) {
        p.main.playOnAwake = false;
        p.main.startSize3D = true;
        p.main.startSizeX = 3.0f;
        p.main.startSizeY = 0.5f;
    });
    ps->emit(1);
    // The axis that was not set keeps its default of 1. The single startSize stays apart from the
    // three axes, and the drawn size takes x and y from them.
    EXPECT_EQ(ps->particles()[0].startSize3D, Vector3(3.0f, 0.5f, 1.0f));
    EXPECT_EQ(ps->particles()[0].startSize, 1.0f);
    EXPECT_EQ(ps->vertices()[0].size, Vector2(3.0f, 0.5f));
}

TEST_F(ParticleSystemTest, OverLifetimeModulesShapeWhatIsDrawn) {
    ParticleSystem* ps = makeSystem([](ParticleSystem& p) {
        p.main.playOnAwake = false;
        p.main.startLifetime = 1.0f;
        p.main.startSize = 2.0f;
        p.main.startColor = Color(1.0f, 0.5f, 0.0f, 1.0f);
        p.colorOverLifetime.enabled = true;
        p.colorOverLifetime.color =
            Gradient::between(Color::white(), Color(0.0f, 1.0f, 1.0f, 0.0f));
        p.sizeOverLifetime.enabled = true;
        p.sizeOverLifetime.size = MinMaxCurve::fromCurve(AnimationCurve::linear(0, 1, 1, 0));
    });
    ps->emit(1);
    // Four steps bring the particle to half of its life, where the size curve and the gradient are
    // both at their midpoint.
    steps(4);
    const ParticleVertex v = ps->vertices()[0];
    // The curve multiplies the start size: 2 times 0.5. Colours multiply per channel in the same
    // way: (1, 0.5, 0, 1) times (0.5, 1, 1, 0.5) gives (0.5, 0.5, 0, 0.5).
    EXPECT_NEAR(v.size.x, 1.0f, 1e-4f);
    EXPECT_NEAR(v.color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(v.color.g, 0.5f, 1e-4f);
    EXPECT_NEAR(v.color.b, 0.0f, 1e-4f);
    EXPECT_NEAR(v.color.a, 0.5f, 1e-4f);
}

TEST_F(ParticleSystemTest, BufferRoundTrips) {
    ParticleSystem* ps = makeSystem([](ParticleSystem& p) {
        p.main.playOnAwake = false;
        p.main.startSpeed = 2.0f;
        p.main.startLifetime = 2.0f;
        p.main.maxParticles = 8;
        p.shape.enabled = true;
    });
    ps->emit(5);
    std::vector<Particle> buffer(10);
    // The buffer is larger than the number of live particles. The return value tells how many
    // entries were filled, and only those may be used.
    const int n = ps->getParticles(buffer);
    ASSERT_EQ(n, 5);
    for (int i = 0; i < n; ++i) {
        Particle& p = buffer[static_cast<std::size_t>(i)];
        // Both lifetimes are halved together, so the particle stays at the same share of its life.
        // Two seconds halve to one without rounding.
        p.startLifetime *= 0.5f;
        p.remainingLifetime *= 0.5f;
        p.startSize *= 3.0f;
        p.velocity = {};
        p.rotation = 45.0f;
        p.startColor = Color::clear();
        p.position = {static_cast<float>(i), 0.0f, 0.0f};
    }
    ps->setParticles(buffer, n);
    std::vector<Particle> back(5);
    ASSERT_EQ(ps->getParticles(back), 5);
    for (int i = 0; i < n; ++i) {
        const Particle& p = back[static_cast<std::size_t>(i)];
        EXPECT_EQ(p.position, Vector3(static_cast<float>(i), 0.0f, 0.0f));
        EXPECT_EQ(p.startLifetime, 1.0f);
        EXPECT_EQ(p.remainingLifetime, 1.0f);
        EXPECT_EQ(p.rotation, 45.0f);
        EXPECT_EQ(p.startColor, Color::clear());
        // Vertices are in the same order as the particles, and they reflect the written values
        // before another step has run.
        EXPECT_EQ(ps->vertices()[static_cast<std::size_t>(i)].color, Color::clear());
        EXPECT_EQ(ps->vertices()[static_cast<std::size_t>(i)].size, Vector2(3.0f, 3.0f));
    }
    steps(4);
    EXPECT_EQ(ps->particles()[0].position, Vector3(0.0f, 0.0f, 0.0f)) << "stopped particles stay";
    // Eight steps are one second, the halved lifetime. With the original two seconds the particles
    // would still be alive.
    steps(4);
    EXPECT_EQ(ps->particleCount(), 0) << "the shorter lifetime was taken";
}

TEST_F(ParticleSystemTest, BufferLimits) {
    // `live` is emitted first, then a buffer of `readBuffer` entries is filled, then `writeCount`
    // particles are written from one of `writeBuffer` entries. The count kept is the smallest of
    // the request, the buffer and the cap of 8, less the dead entries: a request of 12 from 12
    // keeps 8.
    struct Case {
        const char* name;
        int live;
        std::size_t readBuffer;
        int writeCount;
        std::size_t writeBuffer;
        int deadInWrite;
        int expectedRead;
        int expectedAfterWrite;
    };
    const Case cases[] = {
        {"a small buffer reads what fits", 6, 4, 0, 0, 0, 4, 0},
        {"a count past the buffer writes the buffer", 3, 8, 10, 3, 0, 3, 3},
        {"a count below the buffer writes that many", 6, 8, 2, 6, 0, 6, 2},
        {"writes beyond max particles are cut", 6, 8, 12, 12, 0, 6, 8},
        {"particles without lifetime are dropped", 4, 8, 4, 4, 2, 4, 2},
        {"a negative count clears", 4, 8, -1, 4, 0, 4, 0},
    };
    for (const Case& c : cases) {
        ParticleSystem* ps = makeSystem([](ParticleSystem& p) {
            p.main.playOnAwake = false;
            p.main.maxParticles = 8;
        });
        ps->emit(c.live);
        std::vector<Particle> read(c.readBuffer);
        EXPECT_EQ(ps->getParticles(read), c.expectedRead) << c.name;
        std::vector<Particle> write(c.writeBuffer);
        // The dead entries come first, so the ones after them have to be kept and moved up.
        // Entries left as constructed count as alive.
        for (int i = 0; i < c.deadInWrite; ++i)
            write[static_cast<std::size_t>(i)].remainingLifetime = 0.0f;
        ps->setParticles(write, c.writeCount);
        EXPECT_EQ(ps->particleCount(), c.expectedAfterWrite) << c.name;
        GameObject::destroy(ps->gameObject());
    }
}

TEST_F(ParticleSystemTest, AFixedSeedRepeatsAndOtherSeedsDiffer) {
    // Makes a system, lets it emit four particles and returns their lifetimes. The wide range
    // makes it very unlikely that two different seeds give the same four values.
    auto firstLifetimes = [&](std::uint32_t seed, bool autoSeed) {
        ParticleSystem* ps = makeSystem([&](ParticleSystem& p) {
            // The configure callback runs after the fixture has set its own seed, so these values
            // win.
            p.useAutoRandomSeed = autoSeed;
            p.randomSeed = seed;
            p.main.startLifetime = MinMaxCurve::between(1.0f, 50.0f);
            p.emission.bursts = {burst(0.0f, 4.0f)};
        });
        steps(1);
        std::vector<float> out;
        for (const Particle& p : ps->particles())
            out.push_back(p.startLifetime);
        GameObject::destroy(ps->gameObject());
        return out;
    };
    EXPECT_EQ(firstLifetimes(11, false), firstLifetimes(11, false));
    EXPECT_NE(firstLifetimes(11, false), firstLifetimes(12, false));
    // An automatic seed is drawn from the global source, which moves on with each draw. It has to
    // be reset before both runs for them to get the same seed.
    Random::seed(99);
    const auto a = firstLifetimes(0, true);
    Random::seed(99);
    EXPECT_EQ(firstLifetimes(0, true), a) << "auto seeds follow the engine's random source";
}

TEST_F(ParticleSystemTest, SwitchingTheObjectOffRemovesParticlesAndOnPlaysAgain) {
    ParticleSystem* ps = makeSystem([](ParticleSystem& p) { p.emission.rateOverTime = 8.0f; });
    steps(2);
    ps->gameObject()->setActive(false);
    // Switching off clears the particles at once, without waiting for a step.
    EXPECT_EQ(ps->particleCount(), 0);
    steps(2);
    ps->gameObject()->setActive(true);
    EXPECT_TRUE(ps->isPlaying());
    // One step gives one particle: the two steps spent switched off were not made up for.
    steps(1);
    EXPECT_EQ(ps->particleCount(), 1);
}

TEST_F(ParticleSystemTest, AnInstantiatedTemplatePlaysOnItsOwn) {
    // The template stays outside the running scene, so its system does not start and the step
    // below does not advance it.
    auto templ = GameObject::createDetached("coins");
    auto* source = templ->addComponent<ParticleSystem>();
    source->useAutoRandomSeed = false;
    source->emission.rateOverTime = 0.0f;
    source->emission.bursts = {burst(0.0f, 12.0f)};
    GameObject* copy = GameObject::instantiate(*templ);
    auto* ps = copy->getComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_TRUE(ps->isPlaying());
    steps(1);
    // The copy took over the burst and the zero rate, so its particles are exactly the twelve of
    // the burst. The template's own system must still be empty and idle.
    EXPECT_EQ(ps->particleCount(), 12);
    EXPECT_EQ(source->particleCount(), 0);
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace engine::test
