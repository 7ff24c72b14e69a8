/*
 * Plays, recolours and stops a group of particle systems as one effect, and flies the live
 * particles of one of them to a target. A flight copies the particles into mParticles and their
 * starting points into mParticlesPos, then each frame computes new positions from those and writes
 * the buffer back to the system. Both buffers belong to the component and are shared by its
 * flights, so taking the particles again replaces the data a running flight works on. Set-up has
 * to come before Stop, because it reads the emission switches that Stop turns off.
 */
#include "game/utilities/components/cfx_particle_component.hpp"

#include <algorithm>
#include <exception>
#include <span>
#include <stdexcept>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/util/log.hpp"

namespace Utilities::Components {
namespace {

// Reduces a start colour of any mode to one alpha: where there are two ends it reads the max one,
// and gradients are read at their start.
float alphaOf(const engine::MinMaxGradient& g) {
    switch (g.mode) {
        case engine::MinMaxGradient::Mode::Color:
            return g.color.a;
        case engine::MinMaxGradient::Mode::TwoColors:
            return g.colorMax.a;
        default:
            return g.gradientMax.evaluate(0.0f).a;
    }
}

// With constant 2 and constantMax 0 the result is 2; with constantMax 5 it is 5.
float longestLifetime(const engine::MinMaxCurve& c) {
    return c.constantMax > 0.0f ? c.constantMax : c.constant;
}

}  // namespace

void CFX_ParticleComponent::describe(engine::TypeBuilder<CFX_ParticleComponent>& t) {
    t.field("mMain", &CFX_ParticleComponent::mMain, "the first system when empty")
        .field("mControllableParticle", &CFX_ParticleComponent::mControllableParticle)
        .method("Play", &CFX_ParticleComponent::PlayAutoHidden)
        .method("Stop", &CFX_ParticleComponent::Stop)
        .method("Clear", &CFX_ParticleComponent::Clear)
        .method("Scale", &CFX_ParticleComponent::Scale)
        .method("SetSortingOrder", &CFX_ParticleComponent::SetSortingOrder);
}

// Built anew on each call, so systems that have gone missing drop out and callers need no null
// check.
std::vector<engine::ParticleSystem*> CFX_ParticleComponent::Systems() const {
    std::vector<engine::ParticleSystem*> out;
    for (const auto& r : mParticleSystems) {
        if (engine::ParticleSystem* p = r.tryGet())
            out.push_back(p);
    }
    return out;
}

void CFX_ParticleComponent::Validate() {
    isLoop = false;
    const std::vector<engine::ParticleSystem*> found =
        gameObject()->getComponentsInChildren<engine::ParticleSystem>();
    if (!mMain && !found.empty())
        mMain = found.front();
    // A list filled in beforehand is kept as it is, and then no renderers are gathered here
    // either.
    if (mParticleSystems.empty()) {
        for (engine::ParticleSystem* p : found)
            mParticleSystems.emplace_back(p);
        for (engine::Renderer* r : gameObject()->getComponentsInChildren<engine::Renderer>())
            renderers.emplace_back(r);
    }
    std::vector<float> lifetimes;
    std::vector<float> durations;
    for (const auto& ref : mParticleSystems) {
        engine::ParticleSystem* p = ref.tryGet();
        if (!p) {
            engine::Log::error("{}: an effect lists a particle system that is missing",
                               gameObject()->name());
            continue;
        }
        if (p->emission.enabled) {
            lifetimes.push_back(longestLifetime(p->main.startLifetime));
            if (p->main.looping)
                isLoop = true;
        }
        durations.push_back(p->main.duration);
    }
    // With no emitting system there is nothing to measure, and lifeTime keeps the value it had.
    if (lifetimes.empty())
        return;
    const std::size_t k = lifetimes.size();
    float longest = *std::max_element(lifetimes.begin(), lifetimes.end());
    for (std::size_t i = 0; i < k && i < durations.size(); ++i)
        longest = std::max(longest, durations[i]);
    lifeTime = longest;
}

void CFX_ParticleComponent::Play(bool pAutoDeactive, float pCustomLifeTime) {
    Initialize();
    gameObject()->setActive(true);
    for (engine::ParticleSystem* p : Systems()) {
        // Particles left from an earlier play are dropped first, and emission is switched on
        // because Stop leaves it off.
        p->clear();
        p->play();
        p->emission.enabled = true;
    }
    CFX_Component::Play(pAutoDeactive, pCustomLifeTime);
}

void CFX_ParticleComponent::Stop() {
    // Validate counts only systems with emission on, so the measuring must be done before the loop
    // below turns it off.
    Initialize();
    for (engine::ParticleSystem* p : Systems()) {
        p->stop();
        p->emission.enabled = false;
    }
}

void CFX_ParticleComponent::Clear() {
    Initialize();
    for (engine::ParticleSystem* p : Systems())
        p->clear();
}

void CFX_ParticleComponent::Loop(bool pValue) {
    // Must run before isLoop is set, since Validate works that flag out again from the systems.
    Initialize();
    isLoop = pValue;
    for (engine::ParticleSystem* p : Systems())
        p->main.looping = pValue;
}

void CFX_ParticleComponent::Scale(float pValue) {
    if (engine::ParticleSystem* m = mMain.tryGet())
        m->gameObject()->transform().setLocalScale({pValue, pValue, pValue});
}

void CFX_ParticleComponent::SetColor(engine::Color pColor, bool pOverideAlpha) {
    Initialize();
    for (engine::ParticleSystem* p : Systems()) {
        engine::Color c = pColor;
        // Read from the old start colour before the assignment below replaces it.
        if (pOverideAlpha)
            c.a = alphaOf(p->main.startColor);
        p->main.startColor = c;
    }
}

void CFX_ParticleComponent::SetColors(engine::Color pColor1, engine::Color pColor2,
                                      bool pOverideAlpha) {
    Initialize();
    for (engine::ParticleSystem* p : Systems()) {
        engine::MinMaxGradient& g = p->main.startColor;
        const float a1 = pOverideAlpha ? pColor1.a : g.colorMin.a;
        const float a2 = pOverideAlpha ? pColor2.a : g.colorMax.a;
        const float a0 = pOverideAlpha ? pColor1.a : g.color.a;
        g.color = {pColor1.r, pColor1.g, pColor1.b, a0};
        g.colorMin = {pColor1.r, pColor1.g, pColor1.b, a1};
        // This is the alpha that SetColor later keeps: after colours with alphas 0.2 and 0.8 are
        // set with pOverideAlpha, alphaOf returns 0.8.
        g.colorMax = {pColor2.r, pColor2.g, pColor2.b, a2};
        g.mode = engine::MinMaxGradient::Mode::TwoColors;
    }
}

void CFX_ParticleComponent::SetGradient(const engine::Gradient& pGradient) {
    for (engine::ParticleSystem* p : Systems())
        p->main.startColor = pGradient;
}

void CFX_ParticleComponent::SetGradient(const std::vector<engine::Color>& pClolors,
                                        const std::vector<float>& pAlphas) {
    Initialize();
    const std::size_t n = pClolors.size();
    // Two colours are the least that work because the key times divide by n - 1. Three colours get
    // the times 0, 0.5 and 1; alphas beyond the number of colours are ignored.
    if (n < 2 || pAlphas.size() < n) {
        engine::Log::error(
            "{}: a gradient needs at least two colours and an alpha for each "
            "({} colours, {} alphas)",
            gameObject()->name(), n, pAlphas.size());
        return;
    }
    std::vector<engine::Gradient::ColorKey> colours;
    std::vector<engine::Gradient::AlphaKey> alphas;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        colours.push_back({pClolors[i], t});
        alphas.push_back({pAlphas[i], t});
    }
    for (engine::ParticleSystem* p : Systems()) {
        engine::MinMaxGradient& g = p->main.startColor;
        if (g.mode == engine::MinMaxGradient::Mode::Gradient ||
            g.mode == engine::MinMaxGradient::Mode::TwoGradients)
            g.gradientMax.setKeys(colours, alphas);
    }
}

// Only sizes the buffer to the live count, or to nothing without a system. GetEmitsPosition must
// follow, as it fills just the room made here.
void CFX_ParticleComponent::GetEmits() {
    engine::ParticleSystem* p = mControllableParticle.tryGet();
    mParticles.assign(p ? static_cast<std::size_t>(p->particleCount()) : 0, engine::Particle{});
}

void CFX_ParticleComponent::GetEmitsPosition() {
    mParticlesPos.assign(mParticles.size(), engine::Vector3{});
    engine::ParticleSystem* p = mControllableParticle.tryGet();
    if (!p)
        return;
    const int n = p->getParticles(std::span<engine::Particle>(mParticles));
    // Both buffers are cut to the number really delivered, so one index is valid in either.
    mParticles.resize(static_cast<std::size_t>(n));
    mParticlesPos.resize(mParticles.size());
    for (std::size_t i = 0; i < mParticles.size(); ++i)
        mParticlesPos[i] = mParticles[i].position;
}

void CFX_ParticleComponent::WriteBack() {
    if (engine::ParticleSystem* p = mControllableParticle.tryGet())
        p->setParticles(std::span<const engine::Particle>(mParticles));
}

void CFX_ParticleComponent::StopMovement() {
    GetEmits();
    GetEmitsPosition();
    for (engine::Particle& particle : mParticles)
        particle.velocity = {};
    WriteBack();
}

// Particle positions are held in the system's simulation space, so a local system needs the target
// converted. For an unrotated, unscaled system at x = 10, a target at world x = 12 becomes x = 2.
engine::Vector3 CFX_ParticleComponent::Target(
    const engine::Ref<engine::Transform>& destination) const {
    const engine::Transform* d = destination.tryGet();
    const engine::ParticleSystem* p = mControllableParticle.tryGet();
    if (!d || !p)
        return {};
    const engine::Vector3 world = d->position();
    if (p->main.simulationSpace == engine::SimulationSpace::Local)
        return p->gameObject()->transform().inverseTransformPoint(world);
    return world;
}

engine::Routine CFX_ParticleComponent::Flight(engine::Ref<engine::Transform> destination,
                                              float duration, float delay, bool waitFirst) {
    if (delay > 0.0f)
        co_await engine::waitSeconds(delay);
    // Taken after the delay, so the flight carries the particles alive at that moment.
    GetEmits();
    GetEmitsPosition();
    if (mParticles.empty() || !(duration > 0.0f)) {
        if (onFinishedMovement)
            onFinishedMovement();
        co_return;
    }
    if (waitFirst)
        co_await engine::nextFrame();
    float elapsed = 0.0f;
    while (true) {
        // Capping at the duration makes the last step reach t = 1 exactly, which places the
        // particles on the target and ends the loop. With a duration of 2 and 0.5 elapsed, t is
        // 0.25, and a particle going from x = 0 to x = 8 stands at x = 2.
        elapsed = std::min(elapsed + engine::Time::deltaTime(), duration);
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        // Looked up every frame, so a moving target is followed.
        const engine::Vector3 to = Target(destination);
        for (std::size_t i = 0; i < mParticles.size(); ++i)
            mParticles[i].position = mParticlesPos[i] + (to - mParticlesPos[i]) * t;
        WriteBack();
        if (t >= 1.0f)
            break;
        co_await engine::nextFrame();
    }
    if (onFinishedMovement)
        onFinishedMovement();
}

engine::Routine CFX_ParticleComponent::IE_MoveEmits(engine::Transform* pDestination,
                                                    float pDuration, float pDelay) {
    return Flight(pDestination, pDuration, pDelay, false);
}

engine::Routine CFX_ParticleComponent::IE_MoveEmitsEase(engine::Transform* pDestination,
                                                        float pDuration, float pDelay) {
    return Flight(pDestination, pDuration, pDelay, true);
}

engine::Routine CFX_ParticleComponent::IE_MoveEmitsSeparately(engine::Transform* pDestination,
                                                              float pDuration, float pDelay) {
    // Held as a Ref before the first wait, because the transform may be destroyed during the delay
    // or between launches.
    engine::Ref<engine::Transform> destination(pDestination);
    if (pDelay > 0.0f)
        co_await engine::waitSeconds(pDelay);
    GetEmits();
    GetEmitsPosition();
    const int n = static_cast<int>(mParticles.size());
    mMoving = true;
    if (n > 0) {
        // Four particles and a duration of 2 give a gap of 0.5: they leave at 0, 0.5, 1 and 1.5,
        // and the last arrives at 3.5. The loop ends at 2, which leaves 1.5 to wait.
        const float gap = pDuration / static_cast<float>(n);
        for (int i = 0; i < n; ++i) {
            MoveEmit(destination.tryGet(), pDuration, i);
            co_await engine::waitSeconds(gap);
        }
        // The last one set off a gap ago: it arrives after the rest of its flight.
        co_await engine::waitSeconds(pDuration - gap);
    }
    // Cleared before the callback, so Moving() is already false inside it.
    mMoving = false;
    if (onFinishedMovement)
        onFinishedMovement();
}

void CFX_ParticleComponent::MoveEmit(engine::Transform* pDestination, float pDuration, int pIndex) {
    // On an inactive object no flight is started, yet the launching loop keeps its pace and still
    // finishes.
    if (gameObject()->activeInHierarchy())
        startRoutine(FlyOne(pDestination, pDuration, pIndex));
}

engine::Routine CFX_ParticleComponent::FlyOne(engine::Ref<engine::Transform> destination,
                                              float duration, int index) {
    const auto i = static_cast<std::size_t>(index);
    if (index < 0 || i >= mParticles.size())
        co_return;
    float elapsed = 0.0f;
    while (true) {
        // A duration of zero or less gives t = 1 on the first pass, so the particle jumps to the
        // target without a division by zero.
        elapsed = duration > 0.0f ? std::min(elapsed + engine::Time::deltaTime(), duration) : 0.0f;
        const float t = duration > 0.0f ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
        bool failed = false;
        try {
            // Checked again every frame, because the buffer can be refilled with fewer particles
            // while this flight waits.
            if (i >= mParticles.size())
                throw std::out_of_range("the particles were taken again meanwhile");
            mParticles[i].position =
                mParticlesPos[i] + (Target(destination) - mParticlesPos[i]) * t;
            // Sends the whole buffer, not just this particle. Parallel flights therefore have to
            // work on the same mParticles, or each would overwrite the others' progress.
            WriteBack();
        } catch (const std::exception& e) {
            engine::Log::error("{}: flying particle {} failed: {}", gameObject()->name(), index,
                               e.what());
            failed = true;
        }
        if (t >= 1.0f || failed)
            break;
        co_await engine::nextFrame();
    }
    // An arrived particle vanishes. Written at once: after the last arrival no other flight
    // writes the buffer again.
    if (i < mParticles.size()) {
        mParticles[i].startColor.a = 0.0f;
        WriteBack();
    }
    // Runs once for a flight that arrived or failed, but not for an index that was out of range at
    // the start.
    if (onFinishedMovementSeparately)
        onFinishedMovementSeparately();
}

}  // namespace Utilities::Components
