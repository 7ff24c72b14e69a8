#pragma once

#include "engine/core/component.hpp"
#include "engine/physics/contact_listener2d.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// A tuft that sways when the player runs through it: its child skeleton plays "impact" once.
class Grass : public engine::Component, public engine::ContactListener2D {
public:
    static void describe(engine::TypeBuilder<Grass>& t);

    void onTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
