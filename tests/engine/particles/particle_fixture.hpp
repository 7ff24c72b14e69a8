#pragma once

#include <functional>

#include "engine/core/game_object.hpp"
#include "engine/particles/particle_system.hpp"
#include "tests/engine/core/engine_fixture.hpp"

namespace engine::test {

// Frames of an eighth of a second: rates and lifetimes in these tests add up exactly.
class ParticleFixture : public EngineFixture {
public:
    static constexpr double kStep = 0.125;

    // A system configured before it is switched on, with a fixed seed, long-lived particles
    // and nothing emitted unless the test asks.
    ParticleSystem* makeSystem(const std::function<void(ParticleSystem&)>& configure = {}) {
        GameObject* object = GameObject::create("fx");
        object->setActive(false);
        auto* ps = object->addComponent<ParticleSystem>();
        ps->useAutoRandomSeed = false;
        ps->randomSeed = 7;
        ps->main.startLifetime = 100.0f;
        ps->main.startSpeed = 0.0f;
        ps->emission.rateOverTime = 0.0f;
        ps->shape.enabled = false;
        if (configure)
            configure(*ps);
        object->setActive(true);
        return ps;
    }

    void steps(int n) { frames(n, kStep); }
};

}  // namespace engine::test
