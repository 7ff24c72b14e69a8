#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/physics/contact_listener2d.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// Goes off once, when the player leaves its trigger (having passed it), never on the way in.
class Firework : public engine::Component, public engine::ContactListener2D {
public:
    static void describe(engine::TypeBuilder<Firework>& t);

    void onFirstFrame() override;
    void onTriggerExit2D(engine::Collider2D& other) override;

    engine::Ref<engine::ParticleSystem> firework;
    std::vector<std::string> fireworkSFX{"sfx_explosion"};
    bool activated = false;
};

}  // namespace game
