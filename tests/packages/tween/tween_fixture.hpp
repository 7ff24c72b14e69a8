#pragma once

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/vector3.hpp"
#include "packages/tween/tween_manager.hpp"
#include "tests/engine/core/engine_fixture.hpp"

namespace tween::test {

// A running app with one target object; frames are a quarter second, which floats hold
// exactly, so progress lands on round fractions.
class TweenFixture : public engine::test::EngineFixture {
public:
    static constexpr double kStep = 0.25;

    void step(int n = 1) { frames(n, kStep); }

    engine::GameObject* object = engine::GameObject::create("target");
    engine::Transform& target = object->transform();
    TweenManager& manager = TweenManager::of(app);
};

inline void expectNear(engine::Vector3 a, engine::Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace tween::test
