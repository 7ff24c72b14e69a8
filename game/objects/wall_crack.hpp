#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/physics/contact_listener2d.hpp"

namespace engine {
class ParticleSystem;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// A cracked wall that crumbles when the player touches it: its rubble bursts and the wall is
// gone. The rubble lives outside the wall, so it outlasts it.
class WallCrack : public engine::Component, public engine::ContactListener2D {
public:
    static void describe(engine::TypeBuilder<WallCrack>& t);

    void onTriggerEnter2D(engine::Collider2D& other) override;

    engine::Ref<engine::ParticleSystem> crackBreak;
};

}  // namespace game
