#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/physics/contact_listener2d.hpp"

namespace engine {
class ParticleSystem;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// Breaks on the first solid hit, or on entering water: the break effect bursts at the low
// corner of this object's collider and the parent object (the thing that broke) is hidden.
class DestroyOnCollision : public engine::Component, public engine::ContactListener2D {
public:
    static void describe(engine::TypeBuilder<DestroyOnCollision>& t);

    void onCollisionEnter2D(const engine::Collision2D& collision) override;
    void onTriggerEnter2D(engine::Collider2D& other) override;

    void Break();

    engine::Ref<engine::ParticleSystem> breakEffect;
    std::string breaksound;
};

}  // namespace game
