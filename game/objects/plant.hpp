#pragma once

#include "engine/animation/animator.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/physics/contact_listener2d.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// A plant rooted to the ground that snaps at the player coming within its reach.
class Plant : public engine::Component, public engine::ContactListener2D {
public:
    static constexpr double kStrikeSeconds = 0.53;

    static void describe(engine::TypeBuilder<Plant>& t);

    void onFirstFrame() override;
    void onTriggerEnter2D(engine::Collider2D& other) override;

    bool attacking = false;
    engine::Ref<engine::Animator> animator;

private:
    engine::Routine IEAttack();
};

}  // namespace game
