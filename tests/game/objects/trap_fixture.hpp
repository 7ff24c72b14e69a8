#pragma once

#include <cmath>

#include "engine/assets/resources.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/types/type_registry.hpp"
#include "game/objects/object_types.hpp"
#include "tests/game/level/marker_fixture.hpp"

namespace game::test {

// The marker fixture with time told in seconds: one physics step of 0.02 s a frame.
class TrapFixture : public MarkerFixture {
public:
    // The traps' clips and controllers are the shipped ones.
    // Their clips call methods by name, which takes the types being known.
    TrapFixture() {
        engine::Resources::setRoot(INK_SOURCE_CONTENT_DIR);
        if (engine::TypeRegistry::current().find("Hammer") == nullptr)
            registerObjectTypes(engine::TypeRegistry::current());
    }

    // Frames until `seconds` of game time have passed since the first one of this fixture's
    // traps ran (the first frame after it was made).
    void runFor(double seconds) {
        steps(static_cast<int>(std::lround(seconds / engine::Time::kFixedDeltaTime)));
    }

    // A new object at `at`, built by a prefab. It comes alive once built, as a map's objects
    // do when their scene loads, so its components start with what the prefab gave them.
    template <class Build>
    engine::GameObject* built(const char* name, engine::Vector2 at, Build build) {
        engine::GameObject* o = engine::GameObject::create(name);
        o->setActive(false);
        o->transform().setPosition(engine::Vector3(at));
        build(*o);
        o->setActive(true);
        return o;
    }
};

}  // namespace game::test
