#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/physics/contact_listener2d.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class ButtonSwitch;

// What presses a ButtonSwitch in a level: the player in the trigger holds it down, and it comes
// up when the last of the player's colliders leaves.
class ButtonSwitchTouch : public engine::Component, public engine::ContactListener2D {
public:
    static void describe(engine::TypeBuilder<ButtonSwitchTouch>& t);

    void onTriggerEnter2D(engine::Collider2D& other) override;
    void onTriggerExit2D(engine::Collider2D& other) override;

    engine::Ref<ButtonSwitch> button;

private:
    int touching_ = 0;
};

}  // namespace game
