/*
 * Moves particles on the CPU and turns them into textured quads. While the component is enabled, a
 * frame hook passes a capped time step to simulate, which ages and moves the live particles, then
 * spawns new ones, then checks whether the run has ended. Particles are stored in world space or
 * in the emitter's local frame, and a Frame read from the transform carries what is needed to
 * convert between them. Drawing works from a separate pass: vertices derives world positions,
 * sizes and colours, and both draw and worldBounds read its result. The state of a run (clock,
 * carries, burst counters, random state) lives in run_ and is reset by play.
 */
#include "engine/particles/particle_system.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/mathf.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprites.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/util/random.hpp"

namespace engine {
namespace {

// One value shared by all systems. integrate reads it on each step, so a change also bends the
// paths of particles already in flight.
Vector3 gWorldGravity = ParticleSystem::kDefaultGravity;

// Enough loops per step that a tiny duration cannot stall a frame.
constexpr int kMaxLoopsPerStep = 1000;

// SplitMix64: the state advances by an odd constant and the result is a mix of it, so even
// neighbouring states give unrelated values. Unsigned overflow wraps by design.
std::uint64_t splitmix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float unitFrom(std::uint64_t bits) {
    // 24 bits: every step is exact in a float, and 1 is reachable.
    constexpr std::uint64_t kSteps = (std::uint64_t{1} << 24) - 1;
    // The shift binds before the mask, so this keeps the top 24 bits; all ones gives exactly 1.
    return static_cast<float>(bits >> 40 & kSteps) / static_cast<float>(kSteps);
}

// A stable value in [0, 1] for one particle and one use of it.
float particleRandom(std::uint32_t seed, std::uint64_t salt) {
    // The shift leaves the low byte free for the salt, so two uses of one particle never share a
    // state. Nothing is stored: the same particle gets the same value every frame, so a random
    // pick between two curves does not flicker.
    std::uint64_t state = (std::uint64_t{seed} << 8) ^ salt;
    return unitFrom(splitmix(state));
}

// Separate salts keep a particle's colour, size and speed limit picks independent of each other.
enum Salt : std::uint64_t { kColorSalt = 1, kSizeSalt, kLimitSalt };

Vector3 signs(Vector3 v) {
    return {mathf::sign(v.x), mathf::sign(v.y), mathf::sign(v.z)};
}

Vector3 absolute(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// Component-wise a / b, 0 where b is 0.
Vector3 divide(Vector3 a, Vector3 b) {
    auto d = [](float x, float y) { return y != 0.0f ? x / y : 0.0f; };
    return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}

Color multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The whole particles owed so far, leaving the fraction owed. A rate from content may be any
// float: past an int's range the count saturates (spawning stops at maxParticles anyway) and
// the carry starts over, so it never stays infinite.
int takeWhole(float& carry) {
    // A carry of 2.7 returns 2 and leaves 0.7 for the next step, so low rates still add up over
    // many frames.
    const int n = mathf::floorToInt(carry);
    carry -= static_cast<float>(n);
    // Written as a negated test so that NaN, which fails every comparison, is reset as well.
    if (!(carry >= 0.0f && carry < 1.0f))
        carry = 0.0f;
    return std::max(n, 0);
}

}  // namespace

// Where the emitter stands this step and how its scale applies: `shapeScale` to emitter
// shapes, `particleScale` to speeds and sizes (mirroring signs only in Shape scaling).
struct ParticleSystem::Frame {
    Vector3 position;
    Quaternion rotation;
    Vector3 shapeScale = Vector3::one();
    Vector3 particleScale = Vector3::one();
    // True when particles are stored in world space, false when they are stored relative to the
    // emitter.
    bool world = false;
};

void ParticleSystem::describe(TypeBuilder<ParticleSystem>& t) {
    // These strings are the names under which the members are registered. stop is overloaded, so
    // the cast picks the form without arguments.
    t.field("main", &ParticleSystem::main, "duration, looping, start values, space, limits")
        .field("emission", &ParticleSystem::emission, "rate over time and distance, bursts")
        .field("shape", &ParticleSystem::shape, "where particles are born and which way")
        .field("limitVelocity", &ParticleSystem::limitVelocity, "speed limit and drag")
        .field("colorOverLifetime", &ParticleSystem::colorOverLifetime, "colour by age")
        .field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime, "size by age")
        .field("renderer", &ParticleSystem::renderer, "sprite, sorting, billboard or stretched")
        .field("useAutoRandomSeed", &ParticleSystem::useAutoRandomSeed,
               "a new seed each play; off repeats randomSeed")
        .field("randomSeed", &ParticleSystem::randomSeed)
        .method("Play", &ParticleSystem::play)
        .method("Stop", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::stop))
        .method("StopAndClear", &ParticleSystem::stopAndClear)
        .method("Pause", &ParticleSystem::pause)
        .method("Clear", &ParticleSystem::clear)
        .method("Emit", &ParticleSystem::emit);
}

void ParticleSystem::setGravity(Vector3 gravity) {
    gWorldGravity = gravity;
}

Vector3 ParticleSystem::gravity() {
    return gWorldGravity;
}

void ParticleSystem::onEnable() {
    // The callback captures this, so onDisable has to remove the hook.
    run_.hook = FrameHook(Application::current(), AppPhase::PostLate, [this] { frameStep(); });
    // Forgetting the old position keeps a move made while disabled from counting as distance
    // travelled.
    run_.hasLastPosition = false;
    if (main.playOnAwake) {
        play();
    } else {
        // Even without a run, emit can be called by hand and draws from the random state, so it
        // needs a seed.
        reseed();
    }
}

void ParticleSystem::onDisable() {
    run_.hook.remove();
    // An object switched off shows nothing; switching it on again starts afresh.
    run_.playing = run_.emitting = run_.paused = false;
    // Disarmed because a run cut short by disabling must not trigger the stop action later.
    run_.stopActionArmed = false;
    particles_.clear();
}

void ParticleSystem::reseed() {
    std::uint64_t seed = randomSeed;
    if (useAutoRandomSeed) {
        // Two 16-bit halves are joined into one seed: hi 1 and lo 2 give 65538.
        const auto hi = static_cast<std::uint32_t>(Random::range(0, 1 << 16));
        const auto lo = static_cast<std::uint32_t>(Random::range(0, 1 << 16));
        seed = (std::uint64_t{hi} << 16) | lo;
    }
    // Multiplying by an odd constant maps different seeds to different states and spreads close
    // ones apart; adding 1 keeps seed 0 from giving state 0.
    run_.rng = seed * 0x2545F4914F6CDD1Dull + 1;
}

float ParticleSystem::random01() {
    return unitFrom(splitmix(run_.rng));
}

void ParticleSystem::play() {
    // Resuming a paused run continues with its clock, carries and random state untouched. A pause
    // set while nothing was playing is just cleared, and a fresh run starts below.
    if (run_.paused) {
        run_.paused = false;
        if (run_.playing)
            return;
    }
    // A run counts as playing until its last particle dies, so calling play during that tail does
    // nothing.
    if (run_.playing)
        return;
    // From here on a new run begins. Particles still alive from an earlier one are kept and go on
    // ageing.
    reseed();
    run_.playing = true;
    run_.emitting = true;
    run_.stopActionArmed = true;
    run_.delayLeft = std::max(0.0f, main.startDelay);
    run_.loopTime = 0.0f;
    run_.rateCarry = 0.0f;
    run_.distanceCarry = 0.0f;
    // Distance emission measures from here, so where the object stood before play does not matter.
    run_.lastPosition = transform().position();
    run_.hasLastPosition = true;
    // One counter per burst, holding how often it has fired in the current loop.
    run_.burstsFired.assign(emission.bursts.size(), 0);
    // Reserves at most 65536 places up front; a larger limit still works, the vector just grows
    // when needed.
    particles_.reserve(static_cast<std::size_t>(std::clamp(main.maxParticles, 0, 1 << 16)));
}

// By default live particles are left to age out. The stop action stays armed, so finishStep runs
// it once they are gone. Clearing the pause matters here, because frozen particles would never
// die.
void ParticleSystem::stop(StopBehavior behavior) {
    run_.playing = false;
    run_.emitting = false;
    run_.paused = false;
    if (behavior == StopBehavior::StopEmittingAndClear)
        particles_.clear();
}

void ParticleSystem::pause() {
    // Only time stops: simulate returns early, while drawing goes on showing the particles where
    // they are.
    run_.paused = true;
}

void ParticleSystem::clear() {
    particles_.clear();
}

// Works whether or not the system is playing, and ignores the start delay and emission.enabled;
// the particle limit still holds. Start and end of the path are the same point, so nothing is
// spread along the last move.
void ParticleSystem::emit(int count) {
    if (count <= 0)
        return;
    const Frame frame = currentFrame();
    spawn(count, frame, frame.position, frame.position);
}

// Copies as many particles as fit in the caller's span and returns how many were written.
int ParticleSystem::getParticles(std::span<Particle> out) const {
    const std::size_t n = std::min(out.size(), particles_.size());
    std::copy_n(particles_.begin(), n, out.begin());
    return static_cast<int>(n);
}

// Replaces the whole set. The number read is the smallest of count, the span's size and
// maxParticles, with negatives taken as 0; particles with no life left are skipped. The span must
// not point into particles_, which is emptied before it is read.
void ParticleSystem::setParticles(std::span<const Particle> in, int count) {
    const std::size_t n = std::min({static_cast<std::size_t>(std::max(count, 0)), in.size(),
                                    static_cast<std::size_t>(std::max(main.maxParticles, 0))});
    particles_.clear();
    for (std::size_t i = 0; i < n; ++i) {
        if (in[i].remainingLifetime > 0.0f)
            particles_.push_back(in[i]);
    }
}

ParticleSystem::Frame ParticleSystem::currentFrame() const {
    const Transform& t = transform();
    Frame f;
    f.position = t.position();
    f.rotation = t.rotation();
    f.world = main.simulationSpace == SimulationSpace::World;
    switch (main.scalingMode) {
        case ParticleScaling::Hierarchy:
            f.shapeScale = f.particleScale = t.lossyScale();
            break;
        case ParticleScaling::Local:
            f.shapeScale = f.particleScale = t.localScale();
            break;
        case ParticleScaling::Shape:
            f.shapeScale = t.lossyScale();
            // Only the signs are kept, so sizes and speeds stay unscaled while a negative scale
            // still mirrors them.
            f.particleScale = signs(f.shapeScale);
            break;
    }
    return f;
}

void ParticleSystem::frameStep() {
    float dt = main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // Unscaled steps are uncapped; a long stall should not fire a loop's worth at once.
    dt = std::min(dt, static_cast<float>(Time::kMaximumDeltaTime));
    simulate(dt);
}

// The order matters: moving the old particles before emitting means a newborn is not aged or moved
// in the step that creates it.
void ParticleSystem::simulate(float seconds) {
    if (!gameObject())
        return;
    const Frame frame = currentFrame();
    // The negated comparison stops NaN as well as zero and negative steps.
    if (run_.paused || !(seconds > 0.0f)) {
        // Moving while frozen does not count as distance travelled.
        run_.lastPosition = frame.position;
        run_.hasLastPosition = true;
        return;
    }
    integrate(seconds, frame);
    if (run_.playing && run_.emitting)
        runEmission(seconds, frame);
    // Updated only after runEmission, which needs the previous position to know the path moved.
    run_.lastPosition = frame.position;
    run_.hasLastPosition = true;
    // Comes last because it may disable or destroy the object.
    finishStep();
}

void ParticleSystem::integrate(float dt, const Frame& frame) {
    Vector3 g = gWorldGravity * (main.gravityModifier * dt);
    if (!frame.world) {
        // Local velocities are later mirrored and rotated for drawing, so gravity is put through
        // the reverse first. With the emitter turned 180 degrees about z, a world pull of (0, -1)
        // is stored as (0, 1) and still shows as downwards.
        g = Vector3::scale(signs(frame.particleScale), frame.rotation.inverse() * g);
    }
    const bool limiting = limitVelocity.enabled && limitVelocity.limitSpeed;
    const bool dragging = limitVelocity.enabled && limitVelocity.drag > 0.0f;
    // The exponential makes drag independent of the frame rate: two half steps slow a particle
    // exactly as much as one whole step.
    const float dragFactor = dragging ? std::exp(-limitVelocity.drag * dt) : 1.0f;
    // The share of the excess speed kept after this step, from a share per 1/60 s.
    const float keep =
        limiting ? std::pow(1.0f - mathf::clamp01(limitVelocity.dampen), dt * 60.0f) : 1.0f;

    // Survivors are packed towards the front in the same pass. write never overtakes i, so no
    // unread particle is overwritten, and the order is preserved.
    std::size_t write = 0;
    const std::size_t n = particles_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Particle p = particles_[i];
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0.0f)
            continue;
        p.velocity += g;
        if (limiting) {
            const float limit = limitVelocity.limit.evaluate(
                p.normalizedAge(), particleRandom(p.randomSeed, kLimitSalt));
            const float speed = p.velocity.magnitude();
            // The second test prevents a division by zero when the limit is negative and the
            // particle stands still.
            if (speed > limit && speed > 0.0f) {
                // With dampen 0.75 and a step of 1/60 s, keep is 0.25: a speed of 6 over a limit
                // of 2 drops to 2 + 4 * 0.25 = 3.
                const float target = limit + (speed - limit) * keep;
                p.velocity *= target / speed;
            }
        }
        if (dragging)
            p.velocity *= dragFactor;
        // Uses the velocity already changed by gravity, limit and drag in this step.
        p.position += p.velocity * dt;
        particles_[write++] = p;
    }
    particles_.resize(write);
}

// Cuts the step into pieces that end at loop boundaries, so rates and bursts are worked out
// against the right loop time even when one step spans several loops.
void ParticleSystem::runEmission(float dt, const Frame& frame) {
    float remaining = dt;
    // A step may outlast the delay: with 0.1 s left and a step of 0.25 s, the remaining 0.15 s
    // already emits.
    if (run_.delayLeft > 0.0f) {
        const float used = std::min(remaining, run_.delayLeft);
        run_.delayLeft -= used;
        remaining -= used;
        if (run_.delayLeft > 0.0f)
            return;
    }
    // The burst list can change during a run. Existing counters keep their index and added bursts
    // start at 0.
    if (run_.burstsFired.size() != emission.bursts.size())
        run_.burstsFired.resize(emission.bursts.size(), 0);

    // The floor avoids dividing by zero and guarantees that each loop uses up some time.
    const float duration = std::max(main.duration, 1e-4f);
    const bool spawning = emission.enabled;
    // Particles of this step are born along the way the system moved in it.
    const Vector3 from = run_.hasLastPosition ? run_.lastPosition : frame.position;
    int loops = 0;
    while (remaining > 0.0f && run_.emitting) {
        const float t0 = run_.loopTime;
        // Decided on the step rather than on t0 + seg, which may round short of the end.
        const bool loopEnds = remaining >= duration - t0;
        const float seg = loopEnds ? duration - t0 : remaining;
        const float t1 = loopEnds ? duration : t0 + seg;
        const float normalized = t0 / duration;

        if (spawning) {
            // At 10 per second, a piece of 0.25 s adds 2.5: two particles are born and 0.5 stays
            // in the carry.
            run_.rateCarry +=
                std::max(0.0f, emission.rateOverTime.evaluate(normalized, random01())) * seg;
            const int n = takeWhole(run_.rateCarry);
            if (n > 0)
                spawn(n, frame, from, frame.position);

            for (std::size_t i = 0; i < emission.bursts.size(); ++i) {
                const ParticleBurst& b = emission.bursts[i];
                const float interval = std::max(b.interval, 1e-4f);
                int& fired = run_.burstsFired[i];
                // A burst set in code may have any time; a step fires it a bounded number of times.
                for (int shots = 0; (b.cycles == 0 || fired < b.cycles) && shots < kMaxLoopsPerStep;
                     ++shots) {
                    // Shots follow from the counter: time 1 and interval 0.5 put the third shot
                    // (fired is 2) at 2.0. One due exactly at t1 waits for the next piece.
                    const float at = b.time + interval * static_cast<float>(fired);
                    // A burst at or past the end of the loop never fires.
                    if (!(at < t1))
                        break;
                    // Counted before the probability roll, so a failed roll still uses up one of
                    // the cycles.
                    ++fired;
                    if (b.probability < 1.0f && random01() > b.probability)
                        continue;
                    const float count = b.count.evaluate(normalized, random01());
                    spawn(mathf::roundToInt(count), frame, frame.position, frame.position);
                }
            }
        }
        // Moved on only after spawning, since spawn reads loopTime to evaluate the start values.
        run_.loopTime = t1;
        remaining -= seg;
        if (loopEnds) {
            if (main.looping && ++loops < kMaxLoopsPerStep) {
                run_.loopTime = 0.0f;
                std::fill(run_.burstsFired.begin(), run_.burstsFired.end(), 0);
            } else if (main.looping) {
                run_.loopTime = 0.0f;
                break;
            } else {
                // A single run rests at its end. With emitting off, the while loop ends and the
                // live particles play out.
                run_.loopTime = duration;
                run_.emitting = false;
            }
        }
    }

    // Evaluated once per step over the whole move, not per piece. A run that ended in this step
    // adds nothing more.
    if (spawning && run_.emitting && run_.hasLastPosition) {
        const float moved = Vector3::distance(run_.lastPosition, frame.position);
        const float rate = emission.rateOverDistance.evaluate(run_.loopTime / duration, random01());
        if (moved > 0.0f && rate > 0.0f) {
            run_.distanceCarry += rate * moved;
            const int n = takeWhole(run_.distanceCarry);
            if (n > 0)
                spawn(n, frame, run_.lastPosition, frame.position);
        }
    }
}

void ParticleSystem::spawn(int count, const Frame& frame, Vector3 from, Vector3 to) {
    // Can be negative if maxParticles was lowered during play; then nothing is born, and the
    // surplus dies naturally.
    const int room = std::clamp(main.maxParticles, 0, MainModule::kMaxParticles) -
                     static_cast<int>(particles_.size());
    count = std::min(count, room);
    if (count <= 0)
        return;
    const float duration = std::max(main.duration, 1e-4f);
    // Clamped because duration may be shortened while loopTime is already beyond it.
    const float t = std::clamp(run_.loopTime / duration, 0.0f, 1.0f);
    const Quaternion shapeRotation = Quaternion::euler(shape.rotation);
    const float thickness = mathf::clamp01(shape.radiusThickness);

    for (int k = 0; k < count; ++k) {
        Vector3 pos;
        // Without a shape, particles start at the emitter and head along +y.
        Vector3 dir = Vector3::up();
        if (shape.enabled) {
            switch (shape.type) {
                case ParticleShape::Cone: {
                    const float side = random01() < 0.5f ? -1.0f : 1.0f;
                    // u runs from the inner edge of the emitting band to the rim, on a random
                    // side. It sets both place and lean: u 0.5 with radius 1 and angle 25 starts
                    // at x 0.5, leaning 12.5 degrees, so the paths fan out.
                    const float u = side * mathf::lerp(1.0f - thickness, 1.0f, random01());
                    pos = {u * shape.radius, 0.0f, 0.0f};
                    const float lean = u * shape.angle * mathf::kDeg2Rad;
                    dir = {std::sin(lean), std::cos(lean), 0.0f};
                    break;
                }
                case ParticleShape::Box:
                    pos = {(random01() - 0.5f) * shape.boxSize.x,
                           (random01() - 0.5f) * shape.boxSize.y,
                           (random01() - 0.5f) * shape.boxSize.z};
                    break;
                case ParticleShape::Circle: {
                    const float a = random01() * shape.arc * mathf::kDeg2Rad;
                    // Interpolating the squared radius and taking the root spreads particles
                    // evenly over the area; a plain random radius would crowd the centre.
                    // Thickness 0.5 gives inner 0.25, so r runs from half the radius to all of it.
                    const float inner = (1.0f - thickness) * (1.0f - thickness);
                    const float r = shape.radius * std::sqrt(mathf::lerp(inner, 1.0f, random01()));
                    dir = {std::cos(a), std::sin(a), 0.0f};
                    pos = dir * r;
                    break;
                }
                case ParticleShape::Edge:
                    pos = {(random01() * 2.0f - 1.0f) * shape.radius, 0.0f, 0.0f};
                    break;
            }
            // Rotating before adding the position turns the shape about its own centre.
            pos = shapeRotation * pos + shape.position;
            dir = shapeRotation * dir;
            if (shape.randomizeDirection > 0.0f) {
                const float a = random01() * 2.0f * mathf::kPi;
                const Vector3 any{std::cos(a), std::sin(a), 0.0f};
                const Vector3 mixed = Vector3::lerp(dir, any, shape.randomizeDirection);
                // A direction mixed with its near opposite can cancel to almost nothing, which has
                // no direction to normalise, so the random one is used.
                dir = mixed.sqrMagnitude() > 1e-8f ? mixed.normalized() : any;
            }
        }

        Particle p;
        const float lifetime = main.startLifetime.evaluate(t, random01());
        // Zero or negative lifetimes are raised to a tiny positive one, because a stored particle
        // must have life left.
        p.startLifetime = p.remainingLifetime = std::max(lifetime, 1e-4f);
        const float speed = main.startSpeed.evaluate(t, random01());
        if (main.startSize3D) {
            // vertices multiplies startSize by startSize3D, so the branch not in use is set to 1.
            p.startSize = 1.0f;
            p.startSize3D = {main.startSizeX.evaluate(t, random01()),
                             main.startSizeY.evaluate(t, random01()),
                             main.startSizeZ.evaluate(t, random01())};
        } else {
            p.startSize = main.startSize.evaluate(t, random01());
            p.startSize3D = Vector3::one();
        }
        p.rotation = main.startRotation.evaluate(t, random01());
        p.startColor = main.startColor.evaluate(t, random01());
        // Fixed at birth; it drives this particle's later picks for colour, size and speed limit.
        p.randomSeed = static_cast<std::uint32_t>(splitmix(run_.rng) >> 32);

        Vector3 velocity = dir * speed;
        if (frame.world) {
            // Spread along the path moved this step, so a fast emitter leaves a trail.
            const float along = static_cast<float>(k + 1) / static_cast<float>(count);
            const Vector3 origin = Vector3::lerp(from, to, along);
            p.position = origin + frame.rotation * Vector3::scale(frame.shapeScale, pos);
            p.velocity = frame.rotation * Vector3::scale(frame.particleScale, velocity);
        } else {
            // Stored unscaled in the local frame; drawing applies particleScale.
            p.position = Vector3::scale(divide(frame.shapeScale, frame.particleScale), pos);
            p.velocity = velocity;
        }
        particles_.push_back(p);
    }
}

void ParticleSystem::finishStep() {
    if (run_.playing && !run_.emitting && particles_.empty())
        run_.playing = false;
    // play arms the action, so particles from emit alone never set it off, and it runs once per
    // play after the last particle is gone.
    if (!run_.stopActionArmed || run_.playing || !particles_.empty())
        return;
    // Disarmed before acting, so a later step cannot repeat the action.
    run_.stopActionArmed = false;
    switch (main.stopAction) {
        case ParticleStopAction::None:
            break;
        case ParticleStopAction::Disable:
            gameObject()->setActive(false);
            break;
        case ParticleStopAction::Destroy:
            GameObject::destroy(gameObject());
            break;
    }
}

// Refills one buffer that is kept between calls, so the returned span holds only until the next
// call.
std::span<const ParticleVertex> ParticleSystem::vertices() const {
    const Frame frame = currentFrame();
    const Vector3 scale = frame.particleScale;
    // Mirroring one axis reverses the sense of rotation; mirroring both amounts to a half turn and
    // does not.
    const bool mirrored = (scale.x < 0.0f) != (scale.y < 0.0f);
    // Local particles turn with the emitter; world particles keep the angle they were born with.
    const float turn = frame.world ? 0.0f : transform().eulerAngles().z;
    vertices_.resize(particles_.size());
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        const Particle& p = particles_[i];
        const float age = p.normalizedAge();
        ParticleVertex& v = vertices_[i];
        if (frame.world) {
            v.position = p.position;
            v.velocity = p.velocity;
        } else {
            v.position = frame.position + frame.rotation * Vector3::scale(scale, p.position);
            v.velocity = frame.rotation * Vector3::scale(scale, p.velocity);
        }
        Vector3 size = p.startSize3D * p.startSize;
        if (sizeOverLifetime.enabled) {
            // One random value serves all three axes, so their curves are picked at the same
            // blend.
            const float r = particleRandom(p.randomSeed, kSizeSalt);
            if (sizeOverLifetime.separateAxes) {
                size = Vector3::scale(
                    size, {sizeOverLifetime.x.evaluate(age, r), sizeOverLifetime.y.evaluate(age, r),
                           sizeOverLifetime.z.evaluate(age, r)});
            } else {
                size *= sizeOverLifetime.size.evaluate(age, r);
            }
        }
        // Mirroring is already handled through the rotation sign, so the drawn size is kept
        // positive.
        const Vector3 drawn = absolute(Vector3::scale(size, scale));
        v.size = {drawn.x, drawn.y};
        v.rotation = (mirrored ? -p.rotation : p.rotation) + turn;
        v.color = p.startColor;
        if (colorOverLifetime.enabled) {
            v.color = multiply(v.color, colorOverLifetime.color.evaluate(
                                            age, particleRandom(p.randomSeed, kColorSalt)));
        }
    }
    return vertices_;
}

Bounds ParticleSystem::worldBounds() const {
    const auto verts = vertices();
    if (verts.empty())
        return Bounds(transform().position(), Vector3::zero());
    Bounds b(verts.front().position, Vector3::zero());
    for (const ParticleVertex& v : verts) {
        // A rotated or stretched quad stays within its longer side around the centre.
        const float reach = std::max(std::fabs(v.size.x), std::fabs(v.size.y)) *
                            std::max(1.0f, renderer.lengthScale) * 0.75f;
        // The 0.75 covers a square at any angle: at size 2 its half diagonal is about 1.41, and
        // the reach is at least 1.5.
        b.encapsulate(v.position + Vector3(reach, reach, 0.0f));
        b.encapsulate(v.position - Vector3(reach, reach, 0.0f));
        if (renderer.renderMode == ParticleRenderMode::Stretched)
            b.encapsulate(v.position - v.velocity * renderer.velocityScale);
    }
    return b;
}

void ParticleSystem::draw(DrawList& list) {
    if (!renderer.enabled)
        return;
    const auto verts = vertices();
    if (verts.empty())
        return;
    const std::string& name = renderer.sprite.empty() ? kDefaultParticleSprite : renderer.sprite;
    // The sprite is looked up only when its name changes, or again on each draw while no sprite
    // has been found.
    if (!sprite_ || spriteName_ != name) {
        sprite_ = Sprites::get(name);
        spriteName_ = name;
    }
    if (!sprite_)
        return;
    const Vector2 uvMin(sprite_->u0(), sprite_->v0());
    const Vector2 uvMax(sprite_->u1(), sprite_->v1());
    list.begin(sprite_->texture(), drawKey());
    const bool stretched = renderer.renderMode == ParticleRenderMode::Stretched;
    for (const ParticleVertex& v : verts) {
        if (v.color.a <= 0.0f)
            continue;
        const Vector2 centre(v.position.x, v.position.y);
        Vector2 along;   // half the quad's extent along its length (picture's x)
        Vector2 across;  // and across it (picture's y)
        const float speed = std::sqrt(v.velocity.x * v.velocity.x + v.velocity.y * v.velocity.y);
        // Below this speed there is no usable direction to stretch along, so the particle is drawn
        // as a plain rotated quad.
        if (stretched && speed > 1e-5f) {
            const Vector2 dir(v.velocity.x / speed, v.velocity.y / speed);
            // Size 1, length scale 2, speed 3 and velocity scale 0.1 give a length of 2.3.
            const float length = v.size.x * renderer.lengthScale + speed * renderer.velocityScale;
            along = dir * (length * 0.5f);
            across = Vector2(-dir.y, dir.x) * (v.size.y * 0.5f);
        } else {
            const float rad = v.rotation * mathf::kDeg2Rad;
            const float c = std::cos(rad);
            const float sn = std::sin(rad);
            along = Vector2(c, sn) * (v.size.x * 0.5f);
            across = Vector2(-sn, c) * (v.size.y * 0.5f);
        }
        const Color32 tint = Color32::from(v.color);
        // Corners run anticlockwise from the one at minus along, minus across. The larger v goes
        // to the minus across side, as v grows down the picture.
        const auto a = list.vertex(centre - along - across, tint, {uvMin.x, uvMax.y});
        const auto b = list.vertex(centre + along - across, tint, {uvMax.x, uvMax.y});
        const auto c = list.vertex(centre + along + across, tint, {uvMax.x, uvMin.y});
        const auto d = list.vertex(centre - along + across, tint, {uvMin.x, uvMin.y});
        list.quad(a, b, c, d);
    }
}

}  // namespace engine
