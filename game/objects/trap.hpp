#pragma once

#include "engine/core/component.hpp"
#include "engine/physics/contact_listener2d.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// A trap that springs when the player steps into its trigger: it plays the default clip of the
// legacy Animation on its own object, once per touch. What the clip moves carries the harm.
class Trap : public engine::Component, public engine::ContactListener2D {
public:
    static void describe(engine::TypeBuilder<Trap>& t);

    void onTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
