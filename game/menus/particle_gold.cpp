/*
 * Drives a particle burst in two phases timed by waitTime. Play starts the burst and sets the
 * countdown; once onUpdate has run it down, each frame reads the particles out, moves them towards
 * the target and writes them back. The buffer they pass through is static and shared by the
 * instances, so its contents count just within one update.
 */
#include "game/menus/particle_gold.hpp"

#include <algorithm>
#include <span>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/particles/particle_system.hpp"
#include "game/data/config.hpp"
#include "game/menus/menu_sounds.hpp"

namespace game {

void ParticleGold::Play() {
    engine::ParticleSystem* s = system.tryGet();
    if (!s)
        return;
    // Clears a burst still in flight and rearms the countdown and the sound flag, so Play can
    // restart the effect at any moment.
    s->stopAndClear();
    playingSound = false;
    waitTime = kSpreadSeconds;
    s->main.startSpeed = Config::EasyRandom(minSpeed, maxSpeed);
    s->main.gravityModifier = 90.0f;
    s->emission.enabled = true;
    s->play();
    menu_sounds::Play(soundCoinExplosion, transform().position());
}

void ParticleGold::Play(float delay) {
    startRoutine(PlayAfter(delay));
}

engine::Routine ParticleGold::PlayAfter(float delay) {
    co_await engine::waitSeconds(delay);
    Play();
}

void ParticleGold::onUpdate() {
    engine::ParticleSystem* s = system.tryGet();
    if (!s)
        return;
    const float dt = engine::Time::deltaTime();
    waitTime -= dt;
    if (waitTime > 0.0f)
        return;
    if (engine::Transform* t = transformTarget.tryGet()) {
        const engine::Vector3 p = t->position();
        target = {p.x, p.y};
    }
    // From here the code moves the particles itself, so emission, gravity and start speed are
    // switched off.
    s->stop();
    s->main.gravityModifier = 0.0f;
    s->main.startSpeed = 0.0f;
    count = s->getParticles(std::span(particles));
    const float step = flySpeed * dt;
    for (int i = 0; i < count; ++i) {
        engine::Particle& p = particles[static_cast<std::size_t>(i)];
        const engine::Vector3 to{target.x, target.y, p.position.z};
        const engine::Vector3 d = to - p.position;
        const float dist = d.magnitude();
        p.velocity = engine::Vector3::zero();
        // Landing within one step avoids overshoot and also a division by a zero distance. At 1300
        // units a second and a 0.02 s frame the step is 26: a particle 20 away lands, one 100 away
        // moves 26.
        if (dist <= step) {
            p.position = to;
            // Landed in the balance.
            p.remainingLifetime = 0.0f;
        } else {
            p.position = p.position + d * (step / dist);
        }
    }
    s->setParticles(std::span<const engine::Particle>(particles.data(), count), count);
    // Sounds start about 0.45 s after Play: 0.35 s of spread and 0.1 s of flight. The flag keeps
    // later frames from starting them again.
    if (waitTime <= -0.1f && !playingSound) {
        playingSound = true;
        startRoutine(PlayLandingSounds());
    }
}

engine::Routine ParticleGold::PlayLandingSounds() {
    for (int i = 0; i < 4; ++i) {
        // Each wait is random, so the four sounds do not fall on an even beat.
        co_await engine::waitSeconds(Config::EasyRandom(0.0f, 0.3f));
        menu_sounds::Play(soundCoin, transform().position());
    }
}

}  // namespace game
