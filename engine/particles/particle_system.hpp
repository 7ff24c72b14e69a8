#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/frame_hook.hpp"
#include "engine/math/vector3.hpp"
#include "engine/particles/particle.hpp"
#include "engine/particles/particle_modules.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

class Application;
class Sprite;
template <class T>
class TypeBuilder;

// Particles simulated on the CPU. Settings live in the public modules; the system steps once
// a frame in the PostLate phase (after every late update, so it emits from where parents
// were moved to this frame), in game time unless main.useUnscaledTime, and stands still at
// time scale 0 or while paused.
//
// Life of a system: play() starts a loop of main.duration (after main.startDelay) that emits
// by rate over time, rate over the distance the system itself moved, and bursts; a looping
// system starts the next loop at the end, another stops emitting and keeps playing until its
// last particle dies. stop() ends emitting at once and lets live particles finish (or clears
// them); play() after a stop starts over from the first loop, bursts included. Emit(n) adds
// particles whatever the state. Once a played system has stopped and its particles are gone,
// main.stopAction may disable or destroy the object.
//
// Randomness comes from a generator of the system's own: with useAutoRandomSeed each play
// draws a seed from engine::Random (so --seed replays a run), otherwise randomSeed is used
// and each play repeats the same particles.
//
// It draws itself as a renderer: one textured quad per live particle, all in one run, so
// systems that share a sprite sheet batch together.
class ParticleSystem : public Renderer {
public:
    static constexpr const char* kDefaultParticleSprite = "soft_circle";

    enum class StopBehavior { StopEmitting, StopEmittingAndClear };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    LimitVelocityModule limitVelocity;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;
    ParticleRendererModule renderer;
    bool useAutoRandomSeed = true;
    std::uint32_t randomSeed = 0;

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& other) = default;  // settings only; a copy starts idle
    ParticleSystem& operator=(const ParticleSystem&) = delete;

    static void describe(TypeBuilder<ParticleSystem>& t);

    // Starts (or resumes after pause) this system only, not systems on child objects.
    void play();
    void stop(StopBehavior behavior);
    void stop() { stop(StopBehavior::StopEmitting); }
    void stopAndClear() { stop(StopBehavior::StopEmittingAndClear); }
    // Freezes emission and live particles until play().
    void pause();
    // Removes every live particle; emission goes on if playing.
    void clear();
    // Adds `count` particles now (fewer when main.maxParticles is reached).
    void emit(int count);
    // Advances the system by `seconds`, as the frame does with the frame's step.
    void simulate(float seconds);

    bool isPlaying() const { return run_.playing && !run_.paused; }
    bool isEmitting() const { return run_.playing && run_.emitting && !run_.paused; }
    bool isPaused() const { return run_.paused; }
    // Not playing, not paused and without live particles.
    bool isStopped() const { return !run_.playing && !run_.paused && particles_.empty(); }
    // Still has something to do: playing, or particles alive.
    bool isAlive() const { return run_.playing || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current loop (0 during the start delay).
    float time() const { return run_.loopTime; }

    // Copies live particles into `out`; returns how many (at most out.size()).
    int getParticles(std::span<Particle> out) const;
    // Replaces the live particles with the first `count` of `in` (at most in.size() and
    // main.maxParticles); ones with no remaining lifetime are dropped.
    void setParticles(std::span<const Particle> in, int count);
    void setParticles(std::span<const Particle> in) {
        setParticles(in, static_cast<int>(in.size()));
    }
    // Read-only view of the live particles in simulation space.
    std::span<const Particle> particles() const { return particles_; }

    // Live particles as drawing needs them (world space, scaled, over-lifetime modules
    // applied). Built on each call; valid until the next call or step.
    std::span<const ParticleVertex> vertices() const;

    // The world's gravity that main.gravityModifier scales; the physics layer sets its own.
    static constexpr Vector3 kDefaultGravity{0.0f, -9.81f, 0.0f};
    static void setGravity(Vector3 gravity);
    static Vector3 gravity();

    Bounds worldBounds() const override;
    void draw(DrawList& list) override;

    void onEnable() override;
    void onDisable() override;

private:
    // Runtime state. Copies start fresh, so instantiating a template never carries a
    // running system or a frame hook over.
    struct Run {
        Run() = default;
        Run(const Run&) {}
        Run& operator=(const Run&) = delete;

        bool playing = false;
        bool emitting = false;
        bool paused = false;
        bool stopActionArmed = false;
        float delayLeft = 0.0f;
        float loopTime = 0.0f;
        float rateCarry = 0.0f;
        float distanceCarry = 0.0f;
        bool hasLastPosition = false;
        Vector3 lastPosition;
        std::vector<int> burstsFired;
        std::uint64_t rng = 0x9E3779B97F4A7C15ull;
        FrameHook hook;
    };
    struct Frame;

    void frameStep();
    void reseed();
    float random01();
    Frame currentFrame() const;
    void integrate(float dt, const Frame& frame);
    void runEmission(float dt, const Frame& frame);
    void spawn(int count, const Frame& frame, Vector3 from, Vector3 to);
    void finishStep();

    Run run_;
    std::vector<Particle> particles_;
    mutable std::vector<ParticleVertex> vertices_;
    std::shared_ptr<Sprite> sprite_;  // looked up again when renderer.sprite changes
    std::string spriteName_;
};

}  // namespace engine
