#pragma once

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "tests/game/characters/player_fixture.hpp"

namespace game::test {

// The figure of the levels on a floor in code, with the platforms built by their prefabs the
// way a map builds them; time told in seconds, one physics step of 0.02 s a frame.
class PlatformFixture : public PlayerFixture {
public:
    void runFor(double seconds) {
        steps(static_cast<int>(std::lround(seconds / engine::Time::kFixedDeltaTime)));
    }

    // A new object at `at`, built by a prefab and then switched on, as a map's objects are.
    template <class Build>
    engine::GameObject* built(const char* name, engine::Vector2 at, Build build) {
        engine::GameObject* o = engine::GameObject::create(name);
        o->setActive(false);
        o->transform().setPosition(engine::Vector3(at));
        build(*o);
        o->setActive(true);
        return o;
    }

    // Holds a direction until the figure's x passes `x` (or two seconds go by), then lets go.
    void walkTo(float x) {
        const bool right = at(player->gameObject()).x < x;
        right ? inputManager->rightArrowDown() : inputManager->leftArrowDown();
        for (int i = 0; i < 100; ++i) {
            const float now = at(player->gameObject()).x;
            if (right ? now >= x : now <= x)
                break;
            steps(1);
        }
        right ? inputManager->rightArrowUp() : inputManager->leftArrowUp();
        steps(1);
    }
};

}  // namespace game::test
