#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/layers.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/polygon_collider2d.hpp"
#include "kit/controller/kit_layers.hpp"
#include "kit/controller/raycast_controller.hpp"
#include "kit/sandbox/sandbox_layers.hpp"
#include "tests/engine/physics/physics_fixture.hpp"
#include "tests/kit/kit_process_state.hpp"

namespace kit::test {

// The kit's layer names and helpers that build a small level: one physics step per frame.
// The game's fixtures pass their reset, which fills the game's table first.
class KitPhysicsFixture : public engine::test::PhysicsFixture {
public:
    explicit KitPhysicsFixture(engine::test::ProcessStateGuard::Reset reset = &resetProcessState)
        : PhysicsFixture(reset) {
        SandboxLayers::defineMissing();
    }

    // Destroys every object, for tables that build a fresh level per row.
    void clearScene() {
        std::vector<engine::GameObject*> roots;
        engine::GameObject::forEachSceneObject([&](engine::GameObject& o) {
            if (!o.parent())
                roots.push_back(&o);
        });
        for (engine::GameObject* o : roots)
            engine::GameObject::destroy(o);
        frame();
    }

    static int layer(const char* name) { return engine::Layers::nameToLayer(name); }

    engine::GameObject* ground(const std::string& name, engine::Vector2 at, engine::Vector2 size,
                               const char* layerName = KitLayers::kPlatforms) {
        return staticBox(name, at, size, layer(layerName));
    }
    // A right triangle rising to the right at `degrees`, its low corner at `foot`.
    engine::GameObject* ramp(engine::Vector2 foot, float run, float degrees) {
        auto* o = engine::GameObject::create("Ramp");
        o->setLayer(layer(KitLayers::kPlatforms));
        o->transform().setPosition(engine::Vector3(foot));
        const float rise = run * std::tan(degrees / 57.29578f);
        o->addComponent<engine::PolygonCollider2D>()->setPoints(
            {{0.0f, 0.0f}, {run, 0.0f}, {run, rise}});
        return o;
    }
    // A one-by-two mover on the player layer.
    RaycastController* mover(engine::Vector2 at) {
        auto* o = engine::GameObject::create("Mover");
        o->setLayer(layer(KitLayers::kPlayer));
        o->transform().setPosition(engine::Vector3(at));
        o->addComponent<engine::BoxCollider2D>()->setSize({1.0f, 2.0f});
        return o->addComponent<RaycastController>();
    }
};

}  // namespace kit::test
